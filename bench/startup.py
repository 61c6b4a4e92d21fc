"""Start-up to the first frame, as whole processes under one Xvfb: each program in turn,
interleaved, in the scene's folder with DOLVAN_EXIT_AFTER_FIRST_FRAME set; prints each one's
median wall time and process CPU (user and system), each with its spread (lowest to
highest), and the median peak resident memory.

    /usr/bin/python3 bench/startup.py FOLDER RUNS BINARY [BINARY...]
    /usr/bin/python3 bench/startup.py demo 15 /tmp/before/build/dolvan build/dolvan
    /usr/bin/python3 bench/startup.py /tmp/big 7 build/dolvan build/bench/startup_reference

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


def run_once(binary, folder, env):
    start = time.perf_counter()
    proc = subprocess.Popen([os.path.abspath(binary)], cwd=folder, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    cpu = usage.ru_utime + usage.ru_stime
    return time.perf_counter() - start, cpu, usage.ru_maxrss * 1024, proc.returncode


def main(folder, runs, *binaries):
    harness.require_tools()
    times = {b: [] for b in binaries}
    cpus = {b: [] for b in binaries}
    peaks = {b: [] for b in binaries}
    with harness.Display() as display:
        env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
        for b in binaries:  # one unmeasured run each: files in the page cache for all
            run_once(b, folder, env)
        for _ in range(int(runs)):
            for b in binaries:
                seconds, cpu, peak, status = run_once(b, folder, env)
                if status != 0:
                    sys.exit("%s ended with status %s" % (b, status))
                times[b].append(seconds)
                cpus[b].append(cpu)
                peaks[b].append(peak)
    reference = statistics.median(times[binaries[0]])
    reference_cpu = statistics.median(cpus[binaries[0]])
    for b in binaries:
        t, c = times[b], cpus[b]
        print("%s: median %.3f s (%.3f to %.3f over %d runs), %.2f of the first; "
              "CPU %.3f s (%.3f to %.3f), %.2f of the first; peak %.1f MB"
              % (b, statistics.median(t), min(t), max(t), len(t),
                 statistics.median(t) / reference, statistics.median(c), min(c), max(c),
                 statistics.median(c) / reference_cpu, statistics.median(peaks[b]) / 1e6))


if __name__ == "__main__":
    main(*sys.argv[1:])
