"""The installer under Wine, in a fresh copy of the prefix: a silent install writes the
programs, the Start menu entry and the HKCU keys (installed-programs entry, the .dk type,
"Open with dolvan"); the installed program started with nothing to open, in a folder without
a scene, shows the demo beside it as the Linux program shows the demo, its title saying how
to open another; the Start menu entry opens the demo; a quondata.dk, a folder and a .zip
open through their registered commands; a silent uninstall leaves no file and no key it
wrote, and keeps what a user put in the program's folder. The user's local application data
folder is under a profile named "山田", outside the ANSI code page of the US locale the test
runs in. While the installed program runs, a silent install and a silent uninstall wait for
it, then end with status 3 and change nothing.

Wine 8 keeps the user's classes (HKCU\Software\Classes) out of HKEY_CLASSES_ROOT, which its
`start` reads, so `start quondata.dk` finds no type there: where it does not, the command
that Windows' shell would run is read from the key and run as the shell runs it.

Usage: installer.py SETUP.EXE LINUX_DOLVAN SOURCE_DIR   (WINEPREFIX: the prefix to copy)
"""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402

USER = os.environ.get("USER", "root")
PROFILE = "山田"
LOCAL = "C:\\users\\%s\\AppData\\Local" % PROFILE
SHELL_FOLDERS = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
EXIT_RUNNING = 3
DEMO_TITLE = "dolvan - demo - drop a scene folder, quondata.dk or archive on the window"
INSTDIR = LOCAL + "\\Programs\\dolvan"
SHORTCUT = ("C:\\users\\%s\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"
            "dolvan.lnk" % USER)
CLASSES = "HKCU\\Software\\Classes\\"
# key, value ("" for the default), what it holds (None: only that it exists).
KEYS = [
    ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\dolvan",
     "UninstallString", '"%s\\uninstall.exe"' % INSTDIR),
    ("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\dolvan",
     "DisplayVersion", None),
    (CLASSES + ".dk", "", "dolvan.scene"),
    (CLASSES + "dolvan.scene\\shell\\open\\command", "", '"%s\\dolvan.exe" "%%1"' % INSTDIR),
    (CLASSES + "Directory\\shell\\dolvan\\command", "", '"%s\\dolvan.exe" "%%1"' % INSTDIR),
    (CLASSES + "SystemFileAssociations\\.zip\\shell\\dolvan\\command", "", None),
    (CLASSES + "SystemFileAssociations\\.lzh\\shell\\dolvan\\command", "", None),
]


def wine(*args, timeout=120):
    return subprocess.run(["wine", *args], capture_output=True, timeout=timeout)


def settle():
    """Waits for the prefix's programs to end and its registry to reach the disk."""
    subprocess.run(["wineserver", "-w"], timeout=120)


def unix(path):
    return subprocess.run(["winepath", "-u", path], capture_output=True,
                          text=True).stdout.strip()


def registry_value(key, value):
    """The value's text, or None when the key or value is missing. Read from an export (a
    UTF-16 file): what reg query prints passes through the console's code page."""
    handle, path = tempfile.mkstemp(suffix=".reg")
    os.close(handle)
    try:
        if wine("reg", "export", key, "Z:" + path.replace("/", "\\"), "/y").returncode != 0:
            return None
        with open(path, "rb") as f:
            text = f.read().decode("utf-16", errors="replace")
    finally:
        os.remove(path)
    lines = text.splitlines()
    head = "[%s]" % key.replace("HKCU\\", "HKEY_CURRENT_USER\\").replace(
        "HKCR\\", "HKEY_CLASSES_ROOT\\")
    if head not in lines:
        return None
    want = "@=" if value == "" else '"%s"=' % value
    for line in lines[lines.index(head) + 1:]:
        if line.startswith("["):
            break
        if line.startswith(want):
            held = line[len(want):]
            if held.startswith('"'):
                return held[1:-1].replace('\\"', '"').replace("\\\\", "\\")
            return held
    return None


def tree(root):
    """Every file and folder under root, relative to it."""
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def registry_keys(prefix):
    """The names of the user's registry keys, from the prefix's user.reg."""
    with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
        return {line.split("]")[0][1:] for line in f if line.startswith("[")}


def window_titled(display, title, timeout=30):
    return harness.wait_for(
        lambda: subprocess.run(["xdotool", "search", "--name", "^%s$" % title],
                               env=display.env(), capture_output=True, text=True).stdout.split(),
        lambda found: found, timeout=timeout)[-1]


def started(display, check, what, args, title):
    """Starts args under Wine; checks that a window of that title shows, then ends it."""
    proc = subprocess.Popen(["wine", *args], env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = window_titled(display, title)
        check(True, "%s: a window titled %r" % (what, title))
        subprocess.run(["xdotool", "windowfocus", "--sync", win, "key", "space"],
                       env=display.env(), capture_output=True, timeout=20)
    except TimeoutError:
        check(False, "%s: a window titled %r" % (what, title))
    finally:
        proc.wait(timeout=60)
        settle()


def first_frame(binary, folder, display, runner):
    """The settled first frame and the title of binary started in folder with no argument."""
    run = harness.Program(binary, folder, display, runner=runner)
    try:
        win = run.window()
        image = harness.settled(run, win)
        title = run.title(win)
        run.key("space")
        run.wait(timeout=20)
        return image, title
    finally:
        run.kill()


def running_viewer(display, check, setup, installed):
    """While the installed program runs, neither a silent install nor a silent uninstall
    replaces or removes anything: each waits, then ends with EXIT_RUNNING."""
    program = os.path.join(installed, "dolvan.exe")
    with open(program, "rb") as f:
        before = f.read()
    proc = subprocess.Popen(["wine", INSTDIR + "\\dolvan.exe"], env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = window_titled(display, DEMO_TITLE)
        done = wine(setup, "/S", timeout=120)
        check(done.returncode == EXIT_RUNNING, "a silent install while dolvan runs ends with %d "
              "(got %r)" % (EXIT_RUNNING, done.returncode))
        # _?= runs the uninstaller in place, so that its own status is seen.
        done = wine(INSTDIR + "\\uninstall.exe", "/S", "_?=" + INSTDIR, timeout=120)
        check(done.returncode == EXIT_RUNNING, "a silent uninstall while dolvan runs ends with "
              "%d (got %r)" % (EXIT_RUNNING, done.returncode))
        with open(program, "rb") as f:
            same = f.read() == before
        check(same and os.path.isfile(os.path.join(installed, "uninstall.exe")) and
              registry_value(KEYS[0][0], KEYS[0][1]) == KEYS[0][2],
              "and the program, its uninstaller and its entry are as they were")
        subprocess.run(["xdotool", "windowfocus", "--sync", win, "key", "space"],
                       env=display.env(), capture_output=True, timeout=20)
    except TimeoutError:
        check(False, "the installed program shows its demo")
    finally:
        proc.wait(timeout=60)
        settle()


def main():
    setup = os.path.abspath(sys.argv[1])
    linux, source = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    harness.require_tools()
    checks = harness.Checks()
    check = checks.check
    # A fresh prefix, copied from the prepared one, so nothing is left in that one.
    settle()  # the prepared prefix's server has written everything out
    fresh = tempfile.mkdtemp(prefix="dolvan-wine-")
    prefix = os.path.join(fresh, "prefix")
    shutil.copytree(os.environ["WINEPREFIX"], prefix, symlinks=True)
    os.environ["WINEPREFIX"] = prefix
    os.environ["LC_ALL"] = "en_US.UTF-8"
    try:
        subprocess.run(["wineserver", "-k"], capture_output=True)
        # The user's local application data under a profile whose name is not ASCII.
        for key, kind in (("User Shell Folders", "REG_EXPAND_SZ"), ("Shell Folders", "REG_SZ")):
            wine("reg", "add", SHELL_FOLDERS + key, "/v", "Local AppData", "/t", kind, "/d",
                 LOCAL, "/f")
        settle()
        drive = os.path.join(prefix, "drive_c", "users")
        files_before = tree(drive)
        keys_before = registry_keys(prefix)

        done = wine(setup, "/S", timeout=300)
        settle()
        check(done.returncode == 0, "the silent install ends with 0 (%r)" % done.returncode)
        installed = unix(INSTDIR)
        for name in ("dolvan.exe", "dolvan-check.exe", "README.txt", "uninstall.exe",
                     "demo/quondata.dk"):
            check(os.path.isfile(os.path.join(installed, name)), "installed: " + name)
        check(os.path.isfile(unix(SHORTCUT)), "the Start menu entry is there")
        for key, value, holds in KEYS:
            got = registry_value(key, value)
            check(got is not None and (holds is None or got == holds),
                  "%s %s is %r (got %r)" % (key, value or "(default)", holds, got))

        scene = harness.temp_folder()
        harness.write_bmp(os.path.join(scene, "c.bmp"), 40, 40, (200, 30, 30))
        harness.write_scene(scene, [harness.cel("c", 10, 10)])
        archive = os.path.join(harness.temp_folder(), "scene.zip")
        subprocess.run(["zip", "-q", "-j", archive, os.path.join(scene, "quondata.dk"),
                        os.path.join(scene, "c.bmp")], check=True)
        scene_file = os.path.join(scene, "quondata.dk")
        with harness.Display() as display:
            want, _ = first_frame(linux, os.path.join(source, "demo"), display, [])
            got, title = first_frame(os.path.join(installed, "dolvan.exe"),
                                     harness.temp_folder(), display, ["wine"])
            check(title == DEMO_TITLE, "started with nothing to open: the title %r" % title)
            check(list(got.getdata()) == list(want.getdata()),
                  "started with nothing to open, it shows the demo as the Linux program does")
            settle()
            # The entry names the program in UTF-16. Wine 8's start opens no window for this
            # shortcut when the profile's name lies outside the ANSI code page (seen with 山田
            # under the US locale, while the program itself starts from there), so the
            # entry's target is checked and run as the shell runs it.
            with open(unix(SHORTCUT), "rb") as f:
                link = f.read()
            target = INSTDIR + "\\dolvan.exe"
            check(target.encode("utf-16-le") in link,
                  "the Start menu entry names %s in UTF-16" % target)
            started(display, check, "the Start menu entry's program", [target], DEMO_TITLE)
            if registry_value("HKCR\\.dk", "") == "dolvan.scene":
                started(display, check, "start on a quondata.dk", ["start", "/unix", scene_file],
                        "dolvan - " + os.path.basename(scene))
            else:
                print("note: Wine's HKEY_CLASSES_ROOT has no .dk; the registered commands run")
            # key of the command, the item, the title it shows
            for key, item, title in [
                    (CLASSES + "dolvan.scene\\shell\\open\\command", scene_file,
                     "dolvan - " + os.path.basename(scene)),
                    (CLASSES + "Directory\\shell\\dolvan\\command", scene,
                     "dolvan - " + os.path.basename(scene)),
                    (CLASSES + "SystemFileAssociations\\.zip\\shell\\dolvan\\command",
                     archive, "dolvan - scene.zip")]:
                command = registry_value(key, "") or '"" "%1"'
                program = command.split('"')[1]
                item = "Z:" + item.replace("/", "\\")
                check(command == '"%s" "%%1"' % program, "%s runs %r" % (key, command))
                started(display, check, "%s on %s" % (key.split("\\")[3], item),
                        [program, item], title)

            running_viewer(display, check, setup, installed)

        # A file of the user's own in the program's folder stays, and so does the folder.
        with open(os.path.join(installed, "demo", "mine.txt"), "w") as f:
            f.write("mine\n")
        done = wine(INSTDIR + "\\uninstall.exe", "/S", timeout=300)
        settle()
        check(done.returncode == 0, "the silent uninstall ends with 0 (%r)" % done.returncode)
        # The uninstaller runs from a copy of itself in Temp (~nsuN.tmp), which Windows removes
        # at its next start, as it was told to.
        left = {p for p in tree(drive) - files_before if not p.startswith(USER + "/Temp/~nsu")}
        mine = os.path.relpath(os.path.realpath(os.path.join(installed, "demo", "mine.txt")),
                               os.path.realpath(drive))
        kept = {mine} | {os.path.dirname(mine)[:k] for k, c in enumerate(os.path.dirname(mine))
                         if c == "/"} | {os.path.dirname(mine)}
        check(left == kept - files_before,
              "uninstalling leaves only the user's file and its folders (left %r)" % sorted(left))
        for key, value, _ in KEYS:
            check(registry_value(key, value) is None, "gone: %s %s" % (key, value))
        added = {k for k in registry_keys(prefix) - keys_before if "dolvan" in k.lower()
                 or k.lower().endswith("\\\\.dk") or "systemfileassociations" in k.lower()}
        check(not added, "no key of ours is left (%r)" % sorted(added))
    finally:
        subprocess.run(["wineserver", "-k"], capture_output=True)
        shutil.rmtree(fresh, ignore_errors=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
