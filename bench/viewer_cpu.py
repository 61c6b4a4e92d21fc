"""CPU share of the running viewer on the demo scene under Xvfb, over 10 s of frames.

    /usr/bin/python3 bench/viewer_cpu.py build/dolvan idle    # no input at all
    /usr/bin/python3 bench/viewer_cpu.py build/dolvan drag    # a group dragged without pause
    /usr/bin/python3 bench/viewer_cpu.py build/dolvan drag /tmp/big   # another scene's folder

Start-up is left out: the count starts one second after the window appears and is read
from the process's own user and system ticks, then a key ends the program.
"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402


def ticks(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main(binary, mode, folder=os.path.join(HERE, "..", "demo")):
    harness.require_tools()
    with harness.Display() as display:
        run = harness.Program(binary, folder, display, timeout=60)
        win = run.window()
        time.sleep(1.0)
        hz = os.sysconf("SC_CLK_TCK")
        before, start = ticks(run.proc.pid), time.time()
        if mode == "drag":
            run.mouse_move(win, 320, 260)  # the skirt
            time.sleep(0.1)
            run.mouse_down(1)
            k = 0
            while time.time() - start < 10:
                k += 1
                run.mouse_move(win, 280 + k % 80, 240 + k % 40)
            run.mouse_up(1)
        else:
            time.sleep(10)
        used, span = (ticks(run.proc.pid) - before) / hz, time.time() - start
        run.key("space")
        status, _, _ = run.wait(timeout=10)
        print("%s: %.2f s CPU over %.2f s = %.1f%% of one core (exit %s)"
              % (mode, used, span, 100 * used / span, status))


if __name__ == "__main__":
    main(*sys.argv[1:4]) if len(sys.argv) > 2 else main(sys.argv[1])
