"""The chooser's first page, as whole processes under one Xvfb: the viewer started on a
collection with DOLVAN_EXIT_AFTER_FIRST_FRAME set ends once that page is drawn with every
picture it shows, and is timed to its window's closing (bench/window_watch.py). Each round
runs it twice, interleaved: with an empty thumbnail cache (every picture drawn by the checker)
and with the cache the runs before it left (every picture read back). Prints the medians and
spreads (lowest to highest) of both, and the demo scene's own first frame in the same rounds
as a reference.

    /usr/bin/python3 bench/make_collection.py /tmp/collection 200
    /usr/bin/python3 bench/chooser_start.py /tmp/collection 9 build/dolvan
"""
import os
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from startup import run_once, spread  # noqa: E402
from window_watch import WindowWatch  # noqa: E402


def main(collection, runs, binary):
    harness.require_tools()
    collection = os.path.abspath(collection)
    demo = os.path.join(HERE, "..", "demo")
    cold, warm, scene = [], [], []
    caches = tempfile.mkdtemp(prefix="dolvan-chooser-bench-")
    kept = os.path.join(caches, "kept")
    with harness.Display() as display, WindowWatch(display.name) as watch:
        def start(cache, folder, args=()):
            env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1", "XDG_CACHE_HOME": cache})
            first, _, _, _, status = run_once(binary, folder, env, watch, args)
            if status != 0:
                sys.exit("%s ended with status %s" % (binary, status))
            return first
        start(kept, collection)  # the files in the page cache, and the cache made
        for k in range(int(runs)):
            empty = os.path.join(caches, "empty-%d" % k)
            cold.append(start(empty, collection))
            shutil.rmtree(empty, ignore_errors=True)
            warm.append(start(kept, collection))
            scene.append(start(kept, demo))
    shutil.rmtree(caches, ignore_errors=True)
    print("first page, empty cache: %s s" % spread(cold))
    print("first page, with cache:  %s s" % spread(warm))
    print("demo's first frame:      %s s (%d runs, %d processors)"
          % (spread(scene), len(scene), len(os.sched_getaffinity(0))))


if __name__ == "__main__":
    main(*sys.argv[1:])
