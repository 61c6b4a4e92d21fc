"""Start-up to the first frame, as whole processes under one Xvfb: each program in turn,
interleaved, in the scene's folder with DOLVAN_EXIT_AFTER_FIRST_FRAME set, so that each ends
once its first frame is on its window. The first frame is timed to that window's closing,
seen by the X server (both programs close it right after their first put); the process's
end, which follows after its memory is given back, is printed beside it. For each program:
the medians with their spread (lowest to highest) of the first frame, the end and the
process CPU (user and system, to the end), and the median peak resident memory.

    /usr/bin/python3 bench/startup.py FOLDER RUNS BINARY [BINARY...]
    /usr/bin/python3 bench/startup.py demo 15 /tmp/before/build/dolvan build/dolvan
    /usr/bin/python3 bench/startup.py /tmp/big 7 build/bench/startup_reference build/dolvan

The first program is the reference: the others' medians are given as ratios to it.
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


def run_once(binary, folder, env, watch, args=()):
    """One start in folder: seconds to the first frame and to the end, CPU seconds, the peak
    resident bytes and the exit status."""
    start = time.perf_counter()
    proc = subprocess.Popen([os.path.abspath(binary), *args], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = watch.next_mapped(proc)
    first = watch.next_unmapped(proc) if shown is not None else None
    _, status, usage = os.wait4(proc.pid, 0)
    ended = time.perf_counter()
    if first is None:
        sys.exit("%s showed no window and ended with %s" % (binary, status))
    cpu = usage.ru_utime + usage.ru_stime
    return (first - start, ended - start, cpu, usage.ru_maxrss * 1024,
            os.waitstatus_to_exitcode(status))


def spread(values, scale=1.0):
    return "%.3f (%.3f to %.3f)" % (statistics.median(values) * scale, min(values) * scale,
                                    max(values) * scale)


def main(folder, runs, *binaries):
    harness.require_tools()
    figures = {b: {"first": [], "end": [], "cpu": [], "peak": []} for b in binaries}
    with harness.Display() as display, WindowWatch(display.name) as watch:
        env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
        for b in binaries:  # one unmeasured run each: files in the page cache for all
            run_once(b, folder, env, watch)
        for _ in range(int(runs)):
            for b in binaries:
                first, end, cpu, peak, status = run_once(b, folder, env, watch)
                if status != 0:
                    sys.exit("%s ended with status %s" % (b, status))
                for key, value in (("first", first), ("end", end), ("cpu", cpu),
                                   ("peak", peak)):
                    figures[b][key].append(value)
    reference = figures[binaries[0]]
    for b in binaries:
        f = figures[b]

        def ratio(key):
            return statistics.median(f[key]) / statistics.median(reference[key])
        print("%s: first frame %s s, %.2f of the first; end %s s, %.2f; CPU %s s, %.2f; "
              "peak %.1f MB (%d runs)"
              % (b, spread(f["first"]), ratio("first"), spread(f["end"]), ratio("end"),
                 spread(f["cpu"]), ratio("cpu"), statistics.median(f["peak"]) / 1e6,
                 len(f["first"])))


if __name__ == "__main__":
    main(*sys.argv[1:])
