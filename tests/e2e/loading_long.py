"""A load of seconds in the real program: what the window does while a scene is still being
read, and how the program ends then.

The scene has 256 cels whose pictures each take tens of milliseconds to read while costing
almost no memory (run-length pixel data whose runs land beyond the picture's right edge), and
the program is held to two processors, so the load lasts seconds on any machine. Its length
is measured first, in the same test: the title during and after the load. Then, each alone:
the close button, SIGTERM and SIGINT during the load end the program within a fraction of a
second, long before the load could have finished; a close that arrives before the load
begins is kept as a key, so the load runs to its end and the first frame ends the program.
"""
import os
import re
import signal
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

CELS = 256
RUNS = 13000000  # two-byte codes per picture: about 25 ms of reading each
FOLDER = "slow-dolls"  # the scene's folder, which the title names (no blank: gdb's shell line)
TITLE = "dolvan - " + FOLDER
LOADING = re.compile(r"^dolvan - slow-dolls - loading (\d+) of (\d+)$")
PROMPT = 0.5  # seconds from an ending asked for to the end


def slow_picture(path):
    """A 20 x 20 run-length picture: one red run on its bottom row, then RUNS runs that land
    beyond its right edge (read, never written), then the end of the picture."""
    palette = struct.pack("<II", 0x00FF00FF, 0x00C80000)
    data = b"\x14\x01" + b"\xff\x00" * RUNS + b"\x00\x01"
    offset = 54 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, 20, 20, 1, 8, 1, len(data), 0, 0, 2, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info)
        f.write(palette + data)


def slow_scene():
    folder = os.path.join(harness.temp_folder(), FOLDER)
    os.makedirs(folder)
    first = os.path.join(folder, "p0.bmp")
    slow_picture(first)
    for k in range(1, CELS):  # the same bytes under every name: read anew for each cel
        os.link(first, os.path.join(folder, "p%d.bmp" % k))
    harness.write_scene(folder, [harness.cel("p%d" % k, k % 600, 0) for k in range(CELS)])
    return folder


def two_processors():
    cpus = sorted(os.sched_getaffinity(0))[-2:]
    return ["taskset", "-c", ",".join(map(str, cpus))]


def titles_until_loaded(run, win, timeout=120):
    """(seconds since the program started, title) every 20 ms, until the title is the plain
    one again after it showed the loading, or the program ends."""
    samples = []
    deadline = time.time() + timeout
    while time.time() < deadline and run.running():
        try:
            title = run.title(win)
        except Exception:  # the window is gone: the program is ending
            break
        samples.append((time.time() - run.started, title))
        if title == TITLE and any(LOADING.match(t) for _, t in samples):
            break
        time.sleep(0.02)
    return samples


def measure_load(binary, display, check):
    """Runs the scene to the end of its load and gives the load's length in seconds from
    the program's start; checks the title on the way."""
    run = harness.Program(binary, slow_scene(), display, runner=two_processors())
    try:
        win = run.window()
        samples = titles_until_loaded(run, win)
        loading = [(t, LOADING.match(title)) for t, title in samples if LOADING.match(title)]
        check(bool(loading), "the title shows the loading")
        if not loading:
            return None
        length = samples[-1][0]
        print("load: %.2f s; titles from %.2f s: %s ... %s" %
              (length, loading[0][0], loading[0][1].group(0), loading[-1][1].group(0)))
        check(samples[-1][1] == TITLE, "after the load the title is %r again" % TITLE)
        check(all(title == TITLE or LOADING.match(title) for _, title in samples),
              "the title is the plain one or the loading one")
        check(all(t >= 0.5 for t, _ in loading),
              "the loading title comes once the load has lasted half a second")
        late = {m.group(0) for t, m in loading if t >= length / 2}
        check(len(late) >= 2, "in the load's second half the title goes on counting (%d "
              "different)" % len(late))
        done, total = (int(n) for n in loading[-1][1].groups())
        check(done <= total == CELS, "done of total, total %d cels (%d of %d)" % (CELS, done,
                                                                                   total))
        run.close(win)
        status, _, err = run.wait(timeout=10)
        check(status == 0, "after the load the close button gives 0 (%s, %s)" % (status, err))
        return length
    finally:
        run.kill()


def end_during_load(binary, display, check, load, what, end, expected):
    run = harness.Program(binary, slow_scene(), display, runner=two_processors())
    try:
        win = run.window()
        # The loading title is up: the load has lasted half a second and has seconds to go.
        harness.wait_for(lambda: run.title(win), lambda title: LOADING.match(title),
                         timeout=load)
        asked = time.time()
        end(run, win)
        status, _, err = run.wait(timeout=load + 10)
        took, ended = time.time() - asked, time.time() - run.started
        print("%s: ended %.2f s after it was asked, %.2f s after the start" % (what, took,
                                                                               ended))
        check(status == expected, "%s during the load gives %s (%s, %s)" % (what, expected,
                                                                            status, err))
        check(took < PROMPT, "%s during the load ends the program within %.1f s" % (what,
                                                                                   PROMPT))
        check(ended < load / 2, "%s ends it long before the %.1f s load could have finished"
              % (what, load))
    finally:
        run.kill()


def close_before_load(binary, display, check, load):
    """The close arrives while the window opens, before the load begins: the program is held
    at the call that just precedes the window's first look at its events."""
    folder = slow_scene()
    held, go = os.path.join(folder, "held"), os.path.join(folder, "go")
    gdb = ["gdb", "-q", "-batch", "-nx", "-ex", "set breakpoint pending on",
           "-ex", "break setPagePresenter", "-ex", "run",
           "-ex", "shell touch %s; for i in $(seq 3000); do [ -e %s ] && break; sleep 0.02; "
           "done" % (held, go),
           "-ex", "delete", "-ex", "continue", "-ex", "quit $_exitcode", "--args"]
    run = harness.Program(binary, folder, display, runner=two_processors() + gdb)
    try:
        harness.wait_for(lambda: os.path.exists(held), bool, timeout=30)
        win = run.window()
        run.close(win)
        open(go, "w").close()
        went = time.time()
        samples = titles_until_loaded(run, win, timeout=load * 3 + 20)
        status, out, _ = run.wait(timeout=load * 3 + 20)
        ended = time.time() - went
        print("close before the load: ended %.2f s after the load began" % ended)
        check(status == 0, "a close before the load gives 0 (%s, %s)" % (status, out[-500:]))
        check(any(LOADING.match(t) for _, t in samples),
              "a close before the load lets the load go on")
        check(ended > load / 2, "a close before the load ends the program only after the "
              "load (%.2f s, the load %.2f s)" % (ended, load))
    finally:
        run.kill()


def close_button(run, win):
    run.close(win)


def send(signum):
    return lambda run, win: run.proc.send_signal(signum)


# What ends a load, and the exit status it gives: the close button is a key that the load
# looks at; the signals end the process as they do any program (their default action).
ENDINGS = [
    ("the close button", close_button,         0),
    ("SIGTERM",          send(signal.SIGTERM), -signal.SIGTERM),
    ("SIGINT",           send(signal.SIGINT),  -signal.SIGINT),
]


def main(binary):
    harness.require_tools()
    check = harness.Checks()
    with harness.Display() as display:
        load = measure_load(binary, display, check.check)
        if load is not None:
            for what, end, expected in ENDINGS:
                end_during_load(binary, display, check.check, load, what, end, expected)
            close_before_load(binary, display, check.check, load)
    sys.exit(check.status())


if __name__ == "__main__":
    main(sys.argv[1])
