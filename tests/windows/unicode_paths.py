"""dolvan.exe and dolvan-check.exe on names outside the ANSI code page, under Wine with the
Japanese locale (code page 932) and the US one (1252): a folder, its quondata.dk and a zip
under "シーン\\夏" and "Kleider Müller\\Sommer", each open and titled after the scene; the
program copied under "山田" and "José Müller" shows its demo when started with nothing to
open; a scene dropped from a non-ASCII folder opens; dolvan-check.exe says what the Linux
checker says on the same scenes and on a scene written with "\\" and one name in another
case, and a zip whose entries lie in "夏/" opens. Started through `wine start`, with no standard handles as from the desktop, every
refusal (no scene, not an archive, a wrong option, a hostile archive, a refused drop) shows
in a message box titled with its line, and a refused drop leaves the scene running.

Usage: unicode_paths.py DOLVAN_EXE LINUX_CHECKER   (with DOLVAN_RUNNER=wine)
"""
import os
import shutil
import subprocess
import sys
import time
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402
import scene_drop  # noqa: E402

LOCALES = ["ja_JP.UTF-8", "en_US.UTF-8"]
# Each locale gets one folder outside its code page and one inside it.
SCENES = [("シーン", "夏"), ("Kleider Müller", "Sommer")]
INSTALLS = ["山田", "José Müller"]
DEMO_TITLE = "dolvan - demo - drop a scene folder, quondata.dk or archive on the window"


def windows(path):
    return "Z:" + path.replace("/", "\\")


def small_scene(folder):
    os.makedirs(folder, exist_ok=True)
    harness.write_bmp(os.path.join(folder, "c.bmp"), 40, 40, (200, 30, 30))
    harness.write_scene(folder, [harness.cel("c", 10, 10)])


def backslash_scene(folder):
    """Pictures named with "\\" and one of them in another case than on disk."""
    os.makedirs(os.path.join(folder, "pics"))
    for name in ("bag", "skirt"):
        harness.write_bmp(os.path.join(folder, "pics", name + ".bmp"), 20, 20, (0, 90, 0))
    harness.write_scene(folder, [harness.cel("bag", 10, 10), harness.cel("Skirt", 40, 10)],
                        image_prefix="pics\\")


def titles(display, pattern):
    """The windows whose title matches pattern, with their titles in UTF-8."""
    found = subprocess.run(["xdotool", "search", "--name", pattern], env=display.env(),
                           capture_output=True, text=True).stdout.split()
    named = []
    with harness.connection(display.name) as d:
        utf8 = d.intern_atom("UTF8_STRING")
        for win in found:
            try:
                prop = d.create_resource_object("window", int(win)).get_full_property(
                    d.intern_atom("_NET_WM_NAME"), utf8)
            except Exception:  # gone meanwhile
                continue
            value = prop.value if prop is not None else b""
            named.append((win, value.decode(errors="replace") if isinstance(value, bytes)
                          else value))
    return named


def key_until_ended(display, win, proc, timeout=30):
    """Keys to win until proc ends, and its status. A window that has just come back from
    under a task-modal box may not take the focus at once under Wine (xdotool's --sync would
    wait in vain): the key is typed again until the program sees one."""
    deadline = time.time() + timeout
    while True:
        subprocess.run(["xdotool", "windowfocus", win, "key", "space"],
                       env=display.env(), capture_output=True, timeout=20)
        try:
            return proc.wait(timeout=1)
        except subprocess.TimeoutExpired:
            if time.time() > deadline:
                raise


def window_titled(display, title, timeout=30):
    return harness.wait_for(lambda: [w for w, t in titles(display, ".") if t == title],
                            lambda found: found, timeout=timeout)[-1]


def key(display, win, name="space"):
    subprocess.run(["xdotool", "windowfocus", "--sync", win, "key", name], env=display.env(),
                   capture_output=True, timeout=20)


def answer_box(display, timeout=30):
    """The title of the refusal's message box, once it shows; the box is then closed."""
    box, title = harness.wait_for(lambda: titles(display, "^dolvan: "), lambda b: b,
                                  timeout=timeout)[-1]
    harness.wait_for(lambda: (key(display, box, "Return"),
                              [w for w, _ in titles(display, "^dolvan: ") if w == box])[1],
                     lambda left: not left, timeout=20)
    return title


def opens(display, check, env, what, args, cwd, title):
    """The program on args shows a window of that title, and a key ends it with 0."""
    proc = subprocess.Popen(["wine", *args], cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    try:
        key(display, window_titled(display, title))
        status = proc.wait(timeout=30)
        check(status == 0, "%s: a window titled %r, ended by a key with 0 (%r)"
              % (what, title, status))
    except (TimeoutError, subprocess.TimeoutExpired):
        proc.kill()
        check(False, "%s: a window titled %r (output %r)"
              % (what, title, proc.communicate()[1][-300:]))


def desktop_start(base, binary, args):
    """`wine start`: the program as Explorer starts it, with no standard handles."""
    return ["start", "/wait", "/d", windows(base), "/unix", binary, *args]


def refusals(display, check, env, base, binary, loc):
    empty = os.path.join(base, "空のフォルダー")
    os.makedirs(empty, exist_ok=True)
    notes = os.path.join(base, "メモ.txt")
    with open(notes, "w") as f:
        f.write("no scene\n")
    hostile = os.path.join(base, "böse.zip")
    with zipfile.ZipFile(hostile, "w") as z:
        z.writestr("quondata.dk", open(os.path.join(base, "Kleider Müller", "Sommer",
                                                    "quondata.dk"), "rb").read())
        z.writestr("../c.bmp", b"BM")
    # what, the arguments, what the box's title holds, the status, whether a window waits
    # (none does: a hostile archive's reason also stands on the window, but once its box is
    # answered the program ends)
    cases = [
        ("a folder without a scene", [windows(empty)],
         "dolvan: %s: a folder without a scene file" % windows(empty), 1, False),
        ("a file that is no archive", [windows(notes)],
         "dolvan: %s: not a scene file" % windows(notes), 1, False),
        ("a wrong option", ["--farbe"], "dolvan: unknown option --farbe", 2, False),
        ("a hostile archive", [windows(hostile)],
         "dolvan: %s: ../c.bmp names a place outside the archive" % windows(hostile), 1, False),
    ]
    for what, args, holds, want, window in cases:
        proc = subprocess.Popen(["wine", *desktop_start(base, binary, args)], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        title = None
        try:
            title = answer_box(display)
            if window:  # the reason also stands on the window, which waits for a key
                win = harness.wait_for(lambda: titles(display, "^dolvan - "),
                                       lambda found: found)[-1][0]
                status = key_until_ended(display, win, proc)
            else:
                status = proc.wait(timeout=30)
        except (TimeoutError, subprocess.TimeoutExpired):
            proc.kill()
            status = None
        check(title is not None and title.startswith(holds) and status == want,
              "%s, %s, no standard handles: a message box titled %r (got %r), status %d (got "
              "%r)" % (loc, what, holds, title, want, status))


def drops(display, check, env, base, binary):
    """Started from the desktop on 夏: a drop without a scene is refused in a box and 夏
    runs on; a drop of a scene under a non-ASCII folder opens it in a new program."""
    summer = os.path.join(base, "シーン", "夏")
    proc = subprocess.Popen(["wine", *desktop_start(summer, binary, [])], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = window_titled(display, "dolvan - 夏")
        check(scene_drop.drop(display.name, win, os.path.join(base, "空のフォルダー")),
              "a drop without a scene is taken")
        title = answer_box(display)
        check(title.endswith("空のフォルダー: a folder without a scene file (quondata.dk)"),
              "a refused drop is told in a box (%r)" % title)
        check(proc.poll() is None and window_titled(display, "dolvan - 夏", timeout=5),
              "and the scene runs on")
        sommer = os.path.join(base, "Kleider Müller", "Sommer")
        check(scene_drop.drop(display.name, win, sommer), "a drop of Sommer is taken")
        key(display, window_titled(display, "dolvan - Sommer"))
        check(True, "the dropped scene under Kleider Müller opens")
        proc.wait(timeout=30)
    except (TimeoutError, subprocess.TimeoutExpired) as e:
        check(False, "drops: %s" % e)
    finally:
        proc.kill()


def checker_cases(check, env, base, checker, linux):
    """dolvan-check.exe prints what the Linux checker prints, and ends with its status."""
    slash = os.path.join(base, "シーン", "斜線")
    if not os.path.isdir(slash):
        backslash_scene(slash)
    parent = os.path.join(base, "シーン")
    # the scene as Linux names it, as Windows does
    for linux_arg, windows_arg in [("夏", "夏"), ("夏/quondata.dk", "夏\\quondata.dk"),
                                   ("夏.zip", "夏.zip"), ("斜線", "斜線")]:
        want = subprocess.run([linux, linux_arg], cwd=parent, capture_output=True, timeout=60)
        got = subprocess.run(["wine", checker, windows_arg], cwd=parent, env=env,
                             capture_output=True, timeout=120)
        got_out = got.stdout.replace(b"\r\n", b"\n")
        check((got.returncode, got_out) == (want.returncode, want.stdout),
              "%s: dolvan-check.exe %s says what the Linux checker says (%r, %r; got %r, %r)"
              % (env["LC_ALL"], windows_arg, want.returncode, want.stdout[:300],
                 got.returncode, got_out[:300]))
    done = subprocess.run([linux, "斜線"], cwd=parent, capture_output=True, timeout=60)
    check(done.stdout.count(b"found only by ignoring case") == 1 and b"Skirt" in done.stdout,
          "the Linux checker finds the one name in another case (%r)" % done.stdout)


def main():
    binary = os.path.abspath(sys.argv[1])
    linux_checker = os.path.abspath(sys.argv[2])
    checker = os.path.join(os.path.dirname(binary), "dolvan-check.exe")
    harness.require_tools()
    checks = harness.Checks()
    check = checks.check
    base = harness.temp_folder()
    for parent, name in SCENES:
        small_scene(os.path.join(base, parent, name))
        with zipfile.ZipFile(os.path.join(base, parent, name + ".zip"), "w") as z:
            for entry in ("quondata.dk", "c.bmp"):
                z.write(os.path.join(base, parent, name, entry), entry)
    # Entries named outside every ANSI code page (the zip marks them UTF-8): the names come
    # from the library's wide form, whatever the locale.
    small_scene(os.path.join(base, "entries"))
    with zipfile.ZipFile(os.path.join(base, "entries.zip"), "w") as z:
        for entry in ("quondata.dk", "c.bmp"):
            z.write(os.path.join(base, "entries", entry), "夏/" + entry)
    installed = {}
    for user in INSTALLS:
        installed[user] = os.path.join(base, user, "dolvan")
        shutil.copytree(os.path.dirname(binary), installed[user])
    with harness.Display() as display:
        for loc in LOCALES:
            # A locale is taken by Wine's server as it starts: one server for each.
            subprocess.run(["wineserver", "-k"], capture_output=True)
            subprocess.run(["wineserver", "-w"], capture_output=True)
            env = display.env({"LC_ALL": loc})
            for parent, name in SCENES:
                folder = os.path.join(base, parent, name)
                for what, given, title in [
                        ("the folder", folder, name),
                        ("the scene file", os.path.join(folder, "quondata.dk"), name),
                        ("the zip", folder + ".zip", name + ".zip")]:
                    opens(display, check, env, "%s, %s %s" % (loc, what, windows(given)),
                          [binary, windows(given)], base, "dolvan - " + title)
            opens(display, check, env, "%s, a zip of entries in 夏/" % loc,
                  [binary, windows(os.path.join(base, "entries.zip"))], base,
                  "dolvan - entries.zip")
            for user in INSTALLS:
                opens(display, check, env, "%s, nothing to open, under %s" % (loc, user),
                      [windows(os.path.join(installed[user], "dolvan.exe"))], base, DEMO_TITLE)
            checker_cases(check, env, base, checker, linux_checker)
            refusals(display, check, env, base, binary, loc)
        drops(display, check, env, base, binary)
        subprocess.run(["wineserver", "-k"], capture_output=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
