"""The running scene's frames while a dropped archive is checked: the demo runs with its
skirt held by the left button, a zip of 2 MB that holds 2.1 GB (the demo and one unused
entry of zeros) is dropped on the window, and while the drop is read through on its thread
the skirt is dragged, one motion every 30 ms, each timed from the motion to the changed pixels
on screen. Beside it, in the same runs, the same motions with no drop: the reference. A frame
that stalls shows as a latency far beyond the 20 ms frame. Prints the least, median and most.

    /usr/bin/python3 bench/drop_frames.py TRIALS BINARY
    /usr/bin/python3 bench/drop_frames.py 3 build/dolvan
"""
import os
import statistics
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
import scene_drop  # noqa: E402
from drag_latency import motion_latency  # noqa: E402

BIG = 2100 * 1000 * 1000


def big_zip(path):
    """The demo and 2.1 GB of zeros, deflated (made once; about 2 MB)."""
    if os.path.exists(path):
        return path
    demo = os.path.join(HERE, "..", "demo")
    with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_DEFLATED) as z:
        for folder, _, names in os.walk(demo):
            for name in names:
                full = os.path.join(folder, name)
                z.write(full, os.path.relpath(full, demo))
        zeros = bytes(1 << 24)
        with z.open("unused.bin", "w", force_zip64=True) as entry:
            for _ in range(BIG // len(zeros)):
                entry.write(zeros)
    os.rename(path + ".part", path)
    return path


def motions(d, window, origin, X, xtest, seconds):
    latencies, x = [], 320
    deadline = time.perf_counter() + seconds
    while time.perf_counter() < deadline:
        x = 330 if x == 320 else 320
        latencies += motion_latency(d, window, origin, X, xtest, x, 3)
        time.sleep(0.03)
    return latencies


def trial(binary, display, d, root, X, xtest, archive):
    run = harness.Program(binary, os.path.join(HERE, "..", "demo"), display, timeout=120)
    try:
        win = run.window()
        time.sleep(1.0)
        # The drop comes first, as a user makes it; then the skirt is held and dragged.
        if archive and not scene_drop.drop(display.name, win, archive):
            sys.exit("the drop was not taken")
        run.mouse_move(win, 320, 260)  # the skirt
        time.sleep(0.2)
        run.mouse_down(1)
        time.sleep(0.2)
        window = d.create_resource_object("window", int(win))
        origin = root.translate_coords(window, 0, 0)
        # The check of 2.1 GB takes a second or more; the motions last the longer.
        return motions(d, window, origin, X, xtest, 2.5)
    finally:
        run.mouse_up(1)  # else the next trial starts with the button down
        run.kill()


def main(trials, binary):
    from Xlib import X
    from Xlib.ext import xtest
    harness.require_tools()
    archive = big_zip(os.path.join(tempfile.gettempdir(), "dolvan-drop-2gb.zip"))
    found = {"no drop": [], "while the drop is checked": []}
    with harness.Display() as display, harness.connection(display.name) as d:
        root = d.screen().root
        for _ in range(int(trials)):
            found["no drop"] += trial(binary, display, d, root, X, xtest, None)
            found["while the drop is checked"] += trial(binary, display, d, root, X, xtest,
                                                        archive)
    for what, t in found.items():
        t.sort()
        print("%s: %.0f / %.0f / %.0f ms least / median / most over %d motions"
              % (what, t[0], statistics.median(t), t[-1], len(t)))


if __name__ == "__main__":
    main(*sys.argv[1:])
