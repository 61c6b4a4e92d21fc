"""dolvan-check.exe under Wine says what the Linux checker says: the same findings, exit
status and pictures, for the demo, for a scene with faults and for a collection of scenes
(each checked by a dolvan-check.exe of its own; its places named with "\\", read as "/").

Usage: checker.py LINUX_CHECKER WINDOWS_CHECKER SOURCE_DIR   (with DOLVAN_RUNNER=wine)
"""
import os
import shutil
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402
from PIL import Image  # noqa: E402


def faulty_scene(folder):
    os.makedirs(folder, exist_ok=True)
    harness.write_bmp(os.path.join(folder, "shirt.bmp"), 20, 10, (255, 0, 0))
    harness.write_scene(folder, [harness.cel("shirt", 10, 10), harness.cel("gone", 50, 10),
                                 harness.cel("shirt", 700, 10)])


def collection(folder):
    shutil.copytree(os.path.join(SOURCE, "demo"), os.path.join(folder, "alice"))
    faulty_scene(os.path.join(folder, "bob"))
    shutil.make_archive(os.path.join(folder, "carol"), "zip", os.path.join(SOURCE, "demo"))


SOURCE = ""

# name, how to fill the scene's folder, the checker's arguments before the folder (OUT
# names a picture it writes).
CASES = [
    ("the demo", None, []),
    ("the demo as JSON", None, ["--json"]),
    ("the demo's sheet", None, ["--sheet", "OUT"]),
    ("a scene with faults", faulty_scene, []),
    ("a set drawn", faulty_scene, ["--render", "0", "OUT"]),
    ("a collection", collection, []),
    ("a collection as JSON", collection, ["--json"]),
]


def run(checker, runner, folder, arguments, out):
    args = [out if a == "OUT" else a for a in arguments]
    done = subprocess.run([*runner, checker, *args, "."], cwd=folder, capture_output=True,
                          timeout=120)
    text = done.stdout.replace(b"\r\n", b"\n")
    picture = None
    if os.path.exists(os.path.join(folder, out)):
        picture = list(Image.open(os.path.join(folder, out)).convert("RGB").getdata())
        os.remove(os.path.join(folder, out))
    return done.returncode, text, picture


def main():
    global SOURCE
    linux, windows, source = (os.path.abspath(a) for a in sys.argv[1:4])
    SOURCE = source
    runner = os.environ.get("DOLVAN_RUNNER", "wine").split()
    checks = harness.Checks()
    for what, fill, arguments in CASES:
        folder = harness.temp_folder()
        if fill:
            fill(folder)
        else:
            shutil.rmtree(folder)
            shutil.copytree(os.path.join(source, "demo"), folder)
        want = run(linux, [], folder, arguments, "linux.png")
        got = run(windows, runner, folder, arguments, "windows.png")
        if fill == collection:
            got = (got[0], got[1].replace(b"\\\\", b"/").replace(b"\\", b"/"), got[2])
        checks.check(got == want, "%s: status %r, %d bytes of output%s, as on Linux (got %r, %r)"
                     % (what, want[0], len(want[1]), "" if want[2] is None else " and a picture",
                        got[0], got[1][:300]))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
