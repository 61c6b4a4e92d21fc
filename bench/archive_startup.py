"""The first frame of a scene read from archives, against the same scene's folder plus one
bare reading of each archive: the scene is packed as zip (deflate), lzh (lh5), 7z (LZMA2) and
tar.gz; the viewer is started on the folder and on each archive in turn, interleaved, and
timed to its first frame as bench/startup.py times it; then build/bench/bench_archive_read
reads each archive's every entry once into memory (libarchive alone: the floor). Prints each
start's median first frame and CPU with their spread, and for each archive its size, its
floor, and how far its first frame lies above the folder's first frame plus that floor.

    /usr/bin/python3 bench/make_shaded_scene.py /tmp/shaded
    /usr/bin/python3 bench/archive_startup.py /tmp/shaded 9 build/dolvan
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from startup import run_once, spread  # noqa: E402
from window_watch import WindowWatch  # noqa: E402

FLOOR = os.path.join(HERE, "..", "build", "bench", "bench_archive_read")


def files_of(base, name):
    out = []
    for top, _, names in os.walk(os.path.join(base, name)):
        out += [os.path.relpath(os.path.join(top, n), base) for n in sorted(names)]
    return out


def pack(folder, out):
    """name -> path of each archive of folder's scene, packed from its parent as the folder."""
    base, name = os.path.split(os.path.abspath(folder))
    files = files_of(base, name)
    made = {}
    tools = {
        "zip": ["zip", "-q", "-r", "scene.zip", name],
        "lzh": ["lha", "ao5", "scene.lzh", *files],
        "7z": ["7z", "a", "-t7z", "-m0=lzma2", "-bd", "scene.7z", name],
        "tar.gz": ["tar", "czf", "scene.tar.gz", name],
    }
    for kind, words in tools.items():
        if shutil.which(words[0]) is None:
            print("no %s: %s left out" % (words[0], kind))
            continue
        target = os.path.join(out, "scene." + kind)
        words = [target if w == "scene." + kind else w for w in words]
        subprocess.run(words, cwd=base, check=True, stdout=subprocess.DEVNULL)
        made[kind] = target
    return made


def floors(archives, runs):
    """kind -> (median, lowest, highest) seconds of one bare reading of each archive."""
    result = subprocess.run(
        [FLOOR, "--benchmark_repetitions=%d" % runs, "--benchmark_format=json",
         *archives.values()], check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["run_name"].replace("/real_time", "")  # milliseconds, wall time
            times.setdefault(name, []).append(b["real_time"] / 1e3)
    out = {}
    for kind, path in archives.items():
        t = times["read/" + os.path.basename(path)]
        out[kind] = (statistics.median(t), min(t), max(t))
    return out


def main(folder, runs, binary):
    harness.require_tools()
    runs = int(runs)
    work = tempfile.mkdtemp(prefix="dolvan-archive-bench-")
    try:
        archives = pack(folder, work)
        starts = {"folder": (folder, ())}
        starts.update({k: (work, (p,)) for k, p in archives.items()})
        first = {k: [] for k in starts}
        cpu = {k: [] for k in starts}
        with harness.Display() as display, WindowWatch(display.name) as watch:
            env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
            for cwd, args in starts.values():  # unmeasured: files in the page cache
                run_once(binary, cwd, env, watch, args)
            for _ in range(runs):
                for kind, (cwd, args) in starts.items():
                    f, _, c, _, status = run_once(binary, cwd, env, watch, args)
                    if status != 0:
                        sys.exit("%s on %s ended with status %s" % (binary, kind, status))
                    first[kind].append(f)
                    cpu[kind].append(c)
        floor = floors(archives, runs)
        folder_first = statistics.median(first["folder"])
        for kind in starts:
            line = "%-7s first frame %s s, CPU %s s" % (kind, spread(first[kind]),
                                                         spread(cpu[kind]))
            if kind in floor:
                f = floor[kind]
                line += ("; %.1f MB, bare reading %.3f (%.3f to %.3f) s; above the folder plus "
                         "the reading: %+.3f s"
                         % (os.path.getsize(archives[kind]) / 1e6, f[0], f[1], f[2],
                            statistics.median(first[kind]) - folder_first - f[0]))
            print(line)
        print("(%d runs each)" % runs)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main(*sys.argv[1:])
