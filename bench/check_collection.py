"""The checker on a collection beside checking its scenes one at a time, on two processors
(taskset -c 0,1) and on all of them; and --thumbnail of the demo beside --render 0. Runs are
interleaved; medians of wall time are printed with the rates and their ratios.

    /usr/bin/python3 bench/check_collection.py build/dolvan-check [RUNS] [COUNT]

The collection (COUNT zips of the demo, default 200) is made by bench/make_collection.py in a
temporary folder. The goal: the collection's rate at least 0.7 x processors times the rate
of one scene at a time; a thumbnail at most twice the time of --render 0.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_collection  # noqa: E402


def timed(args):
    start = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main(checker, runs, count):
    checker = os.path.abspath(checker)
    work = tempfile.mkdtemp(prefix="dolvan-bench-")
    try:
        folder = os.path.join(work, "collection")
        make_collection.make(folder, count)
        scenes = sorted(os.path.join(folder, n) for n in os.listdir(folder))
        cpus = sorted(os.sched_getaffinity(0))
        for label, pinned in [("2 processors", cpus[:2]), ("%d processors" % len(cpus), cpus)]:
            # As taskset -c sets it, on this process, so no taskset process is timed.
            os.sched_setaffinity(0, pinned)
            alone, together = [], []
            timed([checker, folder])  # files in the page cache
            for _ in range(runs):
                start = time.perf_counter()
                for scene in scenes:
                    subprocess.run([checker, "--", scene], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
                alone.append(time.perf_counter() - start)
                together.append(timed([checker, folder]))
            one, all_ = statistics.median(alone), statistics.median(together)
            speedup = one / all_
            print("%s: one at a time %.3f s (%.1f scenes/s), collection %.3f s (%.1f scenes/s): "
                  "%.2f x, %.2f x per processor (goal 0.70)"
                  % (label, one, count / one, all_, count / all_, speedup,
                     speedup / len(pinned)))
        os.sched_setaffinity(0, cpus)
        demo = os.path.join(HERE, "..", "demo")
        out = os.path.join(work, "out.png")
        render, thumb = [], []
        for _ in range(max(runs, 15)):
            render.append(timed([checker, "--render", "0", out, demo]))
            thumb.append(timed([checker, "--thumbnail", demo, out]))
        r, t = statistics.median(render), statistics.median(thumb)
        print("demo: --render 0 %.1f ms, --thumbnail %.1f ms: %.2f x (goal at most 2)"
              % (r * 1000, t * 1000, t / r))
    finally:
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5,
         int(sys.argv[3]) if len(sys.argv) > 3 else 200)
