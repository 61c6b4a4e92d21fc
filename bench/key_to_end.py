"""From a key to the process's end, as whole processes under one Xvfb: each program in turn,
interleaved, is started in the scene's folder, left to run its frames for a moment, sent one
key through XTEST, and timed from the moment the server took the key in to the moment the
process was reaped; the window's closing is timed beside it. Prints each one's medians with
their spread (lowest to highest). A scene with tracks (the demo) keeps the sound device open,
as a user's does.

    /usr/bin/python3 bench/key_to_end.py FOLDER RUNS BINARY [BINARY...]
    /usr/bin/python3 bench/key_to_end.py demo 15 /tmp/before/build/dolvan build/dolvan

The frame loop looks at keys once a frame (a 20 ms pause and the frame's work), so about
half a frame of every figure is the wait for the key test.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from window_watch import WindowWatch  # noqa: E402

SETTLE = 0.5  # seconds of frames before the key


def run_once(binary, folder, env, watch):
    proc = subprocess.Popen([os.path.abspath(binary)], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if watch.next_mapped(proc) is None:
        sys.exit("%s showed no window" % binary)
    time.sleep(SETTLE)
    watch.key("space")
    pressed = time.perf_counter()
    closed = watch.next_unmapped(proc, timeout=10)
    _, status, _ = os.wait4(proc.pid, 0)
    ended = time.perf_counter()
    code = os.waitstatus_to_exitcode(status)
    if code != 0 or closed is None:
        sys.exit("%s ended with status %s, window closed: %s" % (binary, code, closed))
    return closed - pressed, ended - pressed


def main(folder, runs, *binaries):
    harness.require_tools()
    closing = {b: [] for b in binaries}
    ending = {b: [] for b in binaries}
    with harness.Display() as display, WindowWatch(display.name) as watch:
        env = display.env()
        for _ in range(int(runs)):
            for b in binaries:
                closed, ended = run_once(b, folder, env, watch)
                closing[b].append(closed)
                ending[b].append(ended)
    for b in binaries:
        c, e = closing[b], ending[b]
        print("%s: key to end %.1f ms (%.1f to %.1f), to the window's closing %.1f ms "
              "(%.1f to %.1f), %d runs"
              % (b, statistics.median(e) * 1e3, min(e) * 1e3, max(e) * 1e3,
                 statistics.median(c) * 1e3, min(c) * 1e3, max(c) * 1e3, len(e)))


if __name__ == "__main__":
    main(*sys.argv[1:])
