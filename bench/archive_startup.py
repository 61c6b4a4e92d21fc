"""The first frame of a scene read from archives, against the same scene's folder plus one
bare reading of each archive: the scene is packed as zip (deflate), lzh (lh5), 7z (LZMA2) and
tar.gz; the viewer is started on the folder and on each archive in turn, interleaved, and
timed to its first frame as bench/startup.py times it; then bench/bench_archive_read of the
viewer's build reads each archive's every entry once into memory (libarchive alone: the
floor). Prints each start's median first frame, CPU and peak resident memory with their
spread, and for each archive its size, its floor, how far its first frame lies above the
folder's first frame plus that floor (the goal: within 1.1 floors) and its peak as a ratio
to the folder's. Further viewers after the first (another build, such as main's) are started
in the same rounds, interleaved with it, and told in turn against the same floors.

    /usr/bin/python3 bench/make_shaded_scene.py /tmp/shaded
    /usr/bin/python3 bench/archive_startup.py /tmp/shaded 9 build/dolvan [other/dolvan ...]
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



def floor_program(binary):
    """The bare reading built beside the viewer."""
    return os.path.join(os.path.dirname(os.path.abspath(binary)), "bench", "bench_archive_read")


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


def floors(program, archives, runs):
    """kind -> (median, lowest, highest) seconds of one bare reading of each archive."""
    result = subprocess.run(
        [program, "--benchmark_repetitions=%d" % runs, "--benchmark_format=json",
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


def report(label, starts, first, cpu, peak, floor, archives):
    """Each start of one viewer: its spreads, and each archive against the folder's."""
    folder_first = statistics.median(first["folder"])
    folder_peak = statistics.median(peak["folder"])
    if label:
        print(label)
    for kind in starts:
        line = "%-7s first frame %s s, CPU %s s, peak %s MB" % (
            kind, spread(first[kind]), spread(cpu[kind]), spread(peak[kind], 1e-6))
        if kind in floor:
            f = floor[kind]
            above = statistics.median(first[kind]) - folder_first
            line += ("; %.1f MB, bare reading %.3f (%.3f to %.3f) s; above the folder: "
                     "%.2f readings; peak %.2fx the folder's"
                     % (os.path.getsize(archives[kind]) / 1e6, f[0], f[1], f[2],
                        above / f[0], statistics.median(peak[kind]) / folder_peak))
        print(line)


def main(folder, runs, binary, *others):
    harness.require_tools()
    runs = int(runs)
    binaries = [binary, *others]
    work = tempfile.mkdtemp(prefix="dolvan-archive-bench-")
    try:
        archives = pack(folder, work)
        starts = {"folder": (folder, ())}
        starts.update({k: (work, (p,)) for k, p in archives.items()})
        first = [{k: [] for k in starts} for _ in binaries]
        cpu = [{k: [] for k in starts} for _ in binaries]
        peak = [{k: [] for k in starts} for _ in binaries]
        with harness.Display() as display, WindowWatch(display.name) as watch:
            env = display.env({"DOLVAN_EXIT_AFTER_FIRST_FRAME": "1"})
            for program in binaries:  # unmeasured: files in the page cache
                for cwd, args in starts.values():
                    run_once(program, cwd, env, watch, args)
            for _ in range(runs):
                for b, program in enumerate(binaries):
                    for kind, (cwd, args) in starts.items():
                        f, _, c, p, status = run_once(program, cwd, env, watch, args)
                        if status != 0:
                            sys.exit("%s on %s ended with status %s" % (program, kind, status))
                        first[b][kind].append(f)
                        cpu[b][kind].append(c)
                        peak[b][kind].append(p)
        floor = floors(floor_program(binary), archives, runs)
        for b, program in enumerate(binaries):
            label = program if len(binaries) > 1 else ""
            report(label, starts, first[b], cpu[b], peak[b], floor, archives)
        print("(%d runs each)" % runs)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main(*sys.argv[1:])
