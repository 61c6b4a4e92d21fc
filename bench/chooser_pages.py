"""Turning the chooser's pages: the latency from a right click to the new page on screen,
while the thumbnails are still being drawn (an empty cache) and with every one kept (the
cache). Beside it, as the reference in the same runs, the latency from a right click to the
next set in the demo scene, a frame loop that does nothing else.

    /usr/bin/python3 bench/make_collection.py /tmp/collection 200
    /usr/bin/python3 bench/chooser_pages.py /tmp/collection 3 build/dolvan

Each trial starts the program, waits a random part of a frame before each click, sends the
press and release through XTest and reads the window's pixels until they change. A frame that
stalls shows as a latency beyond the frame's 20 ms pause. Prints the least, median and most.
"""
import os
import random
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402


def clicks(run, d, root, X, xtest, area, count, settle):
    win = run.window()
    time.sleep(settle)
    window = d.create_resource_object("window", int(win))
    origin = root.translate_coords(window, 0, 0)
    latencies = []
    for _ in range(count):
        time.sleep(0.15 + random.random() * 0.02)  # anywhere in a frame
        before = window.get_image(*area, X.ZPixmap, 0xFFFFFFFF).data
        xtest.fake_input(d, X.MotionNotify, x=origin.x + 300, y=origin.y + 300)
        xtest.fake_input(d, X.ButtonPress, 3)
        xtest.fake_input(d, X.ButtonRelease, 3)
        d.sync()
        start = time.perf_counter()
        while time.perf_counter() - start < 2:
            if window.get_image(*area, X.ZPixmap, 0xFFFFFFFF).data != before:
                latencies.append(1000 * (time.perf_counter() - start))
                break
    return latencies


def main(collection, trials, binary):
    from Xlib import X
    from Xlib.ext import xtest
    harness.require_tools()
    found = {"empty cache": [], "kept": [], "demo's sets": []}
    caches = tempfile.mkdtemp(prefix="dolvan-pages-bench-")
    with harness.Display() as display, harness.connection(display.name) as d:
        root = d.screen().root
        for k in range(int(trials)):
            for what in found:
                cache = os.path.join(caches, "empty-%d" % k if what == "empty cache" else "kept")
                folder, args = (os.path.join(HERE, "..", "demo"), []) if what == "demo's sets" \
                    else (tempfile.gettempdir(), [os.path.abspath(collection)])
                run = harness.Program(binary, folder, display, env={"XDG_CACHE_HOME": cache},
                                      args=args, timeout=120)
                try:
                    # The header row for the chooser (its page number), the whole for the demo.
                    area = (0, 0, 640, 480) if what == "demo's sets" else (500, 0, 140, 16)
                    found[what] += clicks(run, d, root, X, xtest, area, 12,
                                          0.05 if what == "empty cache" else 1.0)
                finally:
                    run.key("space")
                    run.wait(timeout=10)
                    run.kill()
    shutil.rmtree(caches, ignore_errors=True)
    for what, t in found.items():
        t.sort()
        print("%s: %.0f / %.0f / %.0f ms least / median / most over %d clicks"
              % (what, t[0], statistics.median(t), t[-1], len(t)))


if __name__ == "__main__":
    main(*sys.argv[1:])
