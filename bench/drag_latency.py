"""Latency from a pointer motion to the changed pixels on screen while a cel of the demo is
dragged, for one or more programs side by side under one Xvfb.

    /usr/bin/python3 bench/drag_latency.py TRIALS BINARY [BINARY...]
    /usr/bin/python3 bench/drag_latency.py 40 /tmp/before/build/dolvan build/dolvan

Each trial starts the program and holds the skirt with the left button; then, six times, it
waits a random part of a frame, sends one motion through XTest and reads the window's pixels
around the skirt until they change. The programs take turns, a trial each. Prints, per
program, the least, median and most latency.
"""
import os
import random
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402


def main(trials, *binaries):
    from Xlib import X
    from Xlib.ext import xtest
    harness.require_tools()
    folder = os.path.join(HERE, "..", "demo")
    found = {b: [] for b in binaries}
    with harness.Display() as display, harness.connection(display.name) as d:
        root = d.screen().root
        for _ in range(int(trials)):
            for b in binaries:
                run = harness.Program(b, folder, display, timeout=60)
                try:
                    found[b] += measure(run, d, root, X, xtest)
                finally:
                    run.key("space")
                    run.wait(timeout=10)
                    run.kill()
    for b in binaries:
        t = sorted(found[b])
        print("%s: %.0f / %.0f / %.0f ms least / median / most over %d motions"
              % (b, t[0], statistics.median(t), t[-1], len(t)))


def measure(run, d, root, X, xtest, motions=6):
    """One program's latencies for a few motions, each in milliseconds."""
    win = run.window()
    time.sleep(1.0)
    run.mouse_move(win, 320, 260)  # the skirt
    time.sleep(0.2)
    run.mouse_down(1)
    time.sleep(0.2)
    window = d.create_resource_object("window", int(win))
    origin = root.translate_coords(window, 0, 0)
    x, latencies = 320, []
    for _ in range(motions):
        x = 330 if x == 320 else 320
        time.sleep(0.3 + random.random() * 0.02)  # anywhere in a frame
        latencies += motion_latency(d, window, origin, X, xtest, x, 1)
    run.mouse_up(1)
    return latencies


def motion_latency(d, window, origin, X, xtest, x, timeout):
    """One motion of the held skirt to x, through XTest: [milliseconds until the pixels
    around the skirt change], or [] when they do not within timeout seconds."""
    before = window.get_image(200, 150, 240, 220, X.ZPixmap, 0xFFFFFFFF).data
    xtest.fake_input(d, X.MotionNotify, x=origin.x + x, y=origin.y + 260)
    d.sync()
    start = time.perf_counter()
    while time.perf_counter() - start < timeout:
        if window.get_image(200, 150, 240, 220, X.ZPixmap, 0xFFFFFFFF).data != before:
            return [1000 * (time.perf_counter() - start)]
    return []


if __name__ == "__main__":
    main(*sys.argv[1:])
