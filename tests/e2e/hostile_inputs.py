"""Every hostile input of tests/hostile, and the big ones made at test time, through the real
program: it reaches its frames (or the stop the input leads to) within seconds, never crashes,
never prints a sanitizer report, keeps its memory bounded, and ends on a key. A picture the
reader refuses leaves its cel wholly transparent."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)
RED = (255, 0, 0)
OK_AT = (300, 200)  # where the good red cel stands, 4 x 4 pixels
START_UP = 30  # seconds: a bound for hangs, generous for a sanitizer build on a busy machine
MAX_PEAK_KB = 1 << 20  # 1 GB: the largest image here is 64 MB; a 2 GB one would show
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "SUMMARY: ", "Segmentation fault")

binary, source = sys.argv[1], sys.argv[2]
hostile = os.path.join(source, "tests", "hostile")
sys.path.insert(0, hostile)
import make_hostile  # noqa: E402

# On a sanitizer build, every report but leaks counts: SDL unloads the libraries it loaded
# before the leak check runs, so what they keep cannot be told from our own.
PROGRAM_ENV = {
    "ASAN_OPTIONS": (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")}
failures = []
# HOSTILE_ONLY=part runs only the inputs whose names contain part (when looking into one).
only = os.environ.get("HOSTILE_ONLY", "")


def fail(case, why):
    failures.append("%s: %s" % (case, why))
    print("FAIL %s: %s" % (case, why), flush=True)


def ok_picture(path):
    harness.write_bmp(path, 4, 4, RED)


def peak_kb(pid):
    try:
        for line in open("/proc/%d/status" % pid):
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def shows_frames(image):
    """The frame loop runs: the good cel is drawn on green."""
    return image.getpixel(OK_AT) == RED and image.getpixel((639, 479)) == GREEN


def shows_text(image):
    """The not-found message: white text on the black start-up page, top left."""
    return any(image.getpixel((x, y)) == (255, 255, 255) for y in range(16) for x in range(64))


def screen(run, win):
    try:
        return run.screenshot(win)
    except (RuntimeError, subprocess.TimeoutExpired):  # the window went away, or X is slow
        return None


def all_green(image):
    """The frame loop runs and nothing lies on the window."""
    return all(image.getpixel((x, y)) == GREEN for x in (0, 320, 639) for y in (0, 240, 479))


def observe(run, frames_shown):
    """Waits until the program shows frames (frames_shown(image)), shows its not-found
    message or ends; gives ("frames" | "text" | "ended", image, seconds)."""
    start = time.time()
    try:
        win = run.window(timeout=START_UP)
    except TimeoutError:
        return ("ended" if not run.running() else "no window"), None, time.time() - start
    while time.time() - start < START_UP:
        if not run.running():
            return "ended", None, time.time() - start
        if run.close_report_box(timeout=0.1):  # the fatal report's box, standard error a pipe
            run.wait(timeout=10)
            return "ended", None, time.time() - start
        image = screen(run, win)
        if image is not None and frames_shown(image):
            return "frames", image, time.time() - start
        if image is not None and shows_text(image):
            return "text", image, time.time() - start
        time.sleep(0.1)
    return "hung", None, time.time() - start


def run_case(display, case, folder, expect, after_frames=None):
    """expect: "frames", "blank" (frames, and nothing but the good cel on green), "green"
    (frames with nothing on the window), "stop" (the not-found message), "error6", or
    "survive" (any of these)."""
    if only not in case:
        return
    run = harness.Program(binary, folder, display, timeout=60, env=PROGRAM_ENV)
    state, image, seconds = observe(run, all_green if expect == "green" else shows_frames)
    peak = peak_kb(run.proc.pid)
    if state in ("hung", "no window"):
        print(harness.stacks(run.proc.pid), flush=True)
    if state in ("frames", "text"):
        if state == "frames" and after_frames:
            after_frames(run)
        run.key("space")
    status, _, err = run.wait(timeout=20)
    for report in REPORTS:
        if report in err:
            fail(case, "report on standard error:\n" + err[-3000:])
            break
    if peak > MAX_PEAK_KB:
        fail(case, "peak memory %d kB" % peak)
    wanted = {"blank": ("frames",), "frames": ("frames",), "green": ("frames",),
              "stop": ("text",),
              "error6": ("ended",), "survive": ("frames", "text", "ended")}[expect]
    if state not in wanted:
        fail(case, "%s after %.1f s, wanted %s; stderr: %s" % (state, seconds, wanted, err[-500:]))
        return
    if state == "frames" and status != 0:
        fail(case, "exit status %r after a key" % status)
    if state == "text" and status not in (0, 1):
        fail(case, "exit status %r after the not-found message and a key" % status)
    if state == "ended":
        if status != 6 or "Aborting due to runtime error 6 (out of bounds array access)" not in err:
            fail(case, "ended by itself with status %r: %s" % (status, err[-500:]))
    if expect == "blank":
        stray = [(x, y) for y in range(0, 480, 2) for x in range(0, 640, 2)
                 if image.getpixel((x, y)) != GREEN and not (
                     OK_AT[0] <= x < OK_AT[0] + 4 and OK_AT[1] <= y < OK_AT[1] + 4)]
        if stray:
            fail(case, "a refused picture drew something, first at %s" % (stray[0],))
    print("ok   %-34s %-6s %4.1f s  peak %6d kB" % (case, state, seconds, peak), flush=True)


def picture_cases(display):
    for name, (_, _, expect) in sorted(make_hostile.PICTURES.items()):
        folder = harness.temp_folder()
        shutil.copy(os.path.join(hostile, name), os.path.join(folder, "hostile.bmp"))
        ok_picture(os.path.join(folder, "ok.bmp"))
        harness.write_scene(folder, [harness.cel("hostile", 0, 0), harness.cel("ok", *OK_AT)])
        run_case(display, name, folder, "blank" if expect == "blank" else "frames")


def scene_case(display, case, path, expect):
    folder = harness.temp_folder()
    shutil.copy(path, os.path.join(folder, "quondata.dk"))
    ok_picture(os.path.join(folder, "ok.bmp"))
    ok_picture(os.path.join(folder, "pics-.bmp"))  # the picture of an empty cel line
    shutil.copy(os.path.join(hostile, "track_empty.mp3"), folder)
    expect = {"run": "frames"}.get(expect, expect)
    run_case(display, case, folder, expect, after_frames=wander if expect == "green" else None)


def scene_cases(display):
    for name, (_, _, expect) in sorted(make_hostile.SCENES.items()):
        scene_case(display, name, os.path.join(hostile, name), expect)
    made = harness.temp_folder()
    for name in make_hostile.big(made):
        scene_case(display, name, os.path.join(made, name), "frames")


def wander(run):
    """Moves the pointer over the window, then drags and right-clicks: every frame refreshes
    the grab offsets of the shown cels, wherever they stand."""
    win = run.window()
    run.drag(win, 10, 10, 630, 470, steps=6)
    run.click(win, 320, 240, button=3)
    time.sleep(0.2)


def press(run):
    """Presses the fixed cel, which starts its track, and lets it play a little."""
    win = run.window()
    run.click(win, OK_AT[0] + 1, OK_AT[1] + 1)
    time.sleep(0.5)
    if not run.running():
        return
    run.click(win, OK_AT[0] + 2, OK_AT[1] + 2)
    time.sleep(0.3)


def track_cases(display):
    names = sorted(make_hostile.TRACKS) + [make_hostile.CUT_TRACK[0]]
    for name in names:
        folder = harness.temp_folder()
        shutil.copy(os.path.join(hostile, name), os.path.join(folder, "t.mp3"))
        ok_picture(os.path.join(folder, "ok.bmp"))
        harness.write_scene(folder, [harness.cel("ok", *OK_AT, fix=1)], tracks=["t.mp3"])
        run_case(display, name, folder, "frames", after_frames=press)


def main():
    harness.require_tools()
    with harness.Display() as display:
        picture_cases(display)
        scene_cases(display)
        track_cases(display)
    if failures:
        print("\n%d hostile input(s) failed:\n%s" % (len(failures), "\n".join(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
