"""The fatal report of a Windows program started as from the desktop (Wine's start: no
standard handles) goes to dolvan-error.txt in the scene's folder, made anew or over an
earlier report of ours (a longer one keeps nothing of its tail). A link (symbolic or hard),
a folder or someone else's file of that name is left as it was, as is a folder that cannot be
written; the report then goes to the user's local application data folder, and a message box
names it there.

Usage: fatal_report.py dolvan.exe   (under Xvfb and Wine, with DOLVAN_RUNNER=wine)
"""
import os
import re
import stat
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402

NAME = "dolvan-error.txt"
REPORT = (r"\nAborting due to runtime error 6 \(out of bounds array access\) at line \d+"
          r" of dolvan\(\)\n\n")
OLD_REPORT = b"\r\nAborting due to runtime error 6 (out of bounds array access) at line 1\r\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def plain(folder):
    return None


def earlier_report(folder):
    with open(os.path.join(folder, NAME), "wb") as f:
        f.write(OLD_REPORT)


def longer_report(folder):
    """An earlier report longer than the new one: written over, none of its tail may stay."""
    with open(os.path.join(folder, NAME), "wb") as f:
        f.write(OLD_REPORT + b"a tail the new report must not keep\r\n" * 20)


def someone_elses(folder):
    with open(os.path.join(folder, NAME), "wb") as f:
        f.write(b"my own notes\r\n")
    return lambda: read(os.path.join(folder, NAME)) == b"my own notes\r\n"


def link(folder):
    target = os.path.join(harness.temp_folder(), "precious.txt")
    with open(target, "wb") as f:
        f.write(b"precious\n")
    os.symlink(target, os.path.join(folder, NAME))
    return lambda: (os.path.islink(os.path.join(folder, NAME))
                    and read(target) == b"precious\n")


def hard_link(folder):
    """A second name of a file elsewhere that reads like our report: writing over it would
    write that other file too."""
    target = os.path.join(harness.temp_folder(), "linked-report.txt")
    with open(target, "wb") as f:
        f.write(OLD_REPORT)
    os.link(target, os.path.join(folder, NAME))
    return lambda: read(target) == OLD_REPORT and os.stat(target).st_nlink == 2


def directory(folder):
    os.mkdir(os.path.join(folder, NAME))
    return lambda: os.listdir(os.path.join(folder, NAME)) == []


def read_only(folder):
    # root writes wherever permissions say no; an immutable folder stops root too.
    if os.geteuid() == 0:
        subprocess.run(["chattr", "+i", folder], check=True)
    else:
        os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR)
    return lambda: not os.path.exists(os.path.join(folder, NAME))


def writable_again(folder):
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-i", folder])
    os.chmod(folder, stat.S_IRWXU)


# name, what to put in the scene's folder (gives a test that it is as it was), and whether
# the report belongs in the scene's folder.
CASES = [
    ("a folder that can be written", plain, True),
    ("an earlier report of ours", earlier_report, True),
    ("a longer earlier report of ours", longer_report, True),
    ("someone else's file of that name", someone_elses, False),
    ("a link of that name", link, False),
    ("a hard link of that name", hard_link, False),
    ("a folder of that name", directory, False),
    ("a folder that cannot be written", read_only, False),
]


def boxes(display):
    """The message boxes' windows, found by their title."""
    return subprocess.run(["xdotool", "search", "--name", "^dolvan stopped"], env=display.env(),
                          capture_output=True, text=True).stdout.split()


def answer(display, box):
    """Presses Return in the box until it is gone: a key that comes before the box has the
    focus is lost."""
    def pressed():
        subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"],
                       env=display.env(), capture_output=True, timeout=10)
        return box in boxes(display)
    harness.wait_for(pressed, lambda still: not still, timeout=30, interval=0.5)


def run_case(binary, display, check, what, prepare, in_folder):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "c.bmp"), 4, 4, (0, 0, 200))
    # 257 cel lines: the index check stops the program with its report and status 6.
    harness.write_scene(folder, [harness.cel("c", k % 600, k % 400) for k in range(257)])
    unchanged = prepare(folder)
    wine = os.environ["DOLVAN_RUNNER"].split()
    # start takes the working folder as a Windows path; Wine's drive Z: is the root.
    start = [*wine, "start", "/wait", "/d", "Z:" + folder.replace("/", "\\"), "/unix"]
    elsewhere = subprocess.run([wine[0].replace("wine", "winepath"), "-u",
                                "C:\\users\\%s\\AppData\\Local\\dolvan\\%s"
                                % (os.environ.get("USER", "root"), NAME)],
                               capture_output=True, text=True).stdout.strip()
    if elsewhere and os.path.exists(elsewhere):
        if os.path.exists(elsewhere):
            os.remove(elsewhere)
    run = harness.Program(binary, folder, display, runner=start)
    title = None
    try:
        if not in_folder:
            try:
                box = harness.wait_for(lambda: boxes(display), lambda ids: ids, timeout=30)[-1]
                title = subprocess.run(["xdotool", "getwindowname", box], env=display.env(),
                                       capture_output=True, text=True).stdout.strip()
                answer(display, box)
            except TimeoutError:
                pass  # no box, or one that stays: the checks below say so
        status, _, err = run.wait(timeout=60)
    finally:
        run.kill()
        writable_again(folder)
    report = os.path.join(folder, NAME) if in_folder else elsewhere
    text = None
    if os.path.isfile(report):
        text = read(report).replace(b"\r\n", b"\n").decode(errors="replace")
    check(status == 6, "%s: the index check ends it with 6 (got %r)" % (what, status))
    check(text is not None and re.fullmatch(REPORT, text) is not None,
          "%s: the report is in %s (got %r)" % (what, report, text))
    check("Aborting" not in err, "%s: and nowhere else (output %r)" % (what, err))
    if unchanged:
        check(unchanged(), "%s: what was there is as it was" % what)
    if not in_folder:
        check(title is not None and title.endswith("\\dolvan\\" + NAME),
              "%s: a message box names the report's place (title %r)" % (what, title))
        if os.path.exists(elsewhere):
            os.remove(elsewhere)


def main():
    binary = sys.argv[1]
    harness.require_tools()
    checks = harness.Checks()
    with harness.Display() as display:
        for what, prepare, in_folder in CASES:
            run_case(binary, display, checks.check, what, prepare, in_folder)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
