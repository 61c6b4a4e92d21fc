"""Tracks the decoder refuses (empty, cut off, text named .mp3), and a machine without an
audio device: the program starts, answers presses on its fixed cel and ends on a key.

Then a table of scenes, pressed until heard through SDL's disk audio driver: a track that does
not decode is not playing, so the next press picks again and the real track sounds at its
pick, whichever file the scene opened first; and one file named by many track lines is one
track for all of them.
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import music_press  # noqa: E402

RATE = music_press.RATE
TEXT = b"These are not the notes you are looking for.\r\n" * 40


def write_scene(folder, source_dir):
    with open(os.path.join(source_dir, "demo", "music", "polka.mp3"), "rb") as f:
        whole = f.read()
    tracks = {
        "empty.mp3": b"",
        "cut.mp3": whole[:len(whole) // 5 + 37],  # ends inside a frame
        "text.mp3": TEXT,
        "header.mp3": whole[:10],  # an ID3 header and nothing after it
    }
    for name, data in tracks.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 60, 60, (200, 30, 30))
    # Three times round, so that the picks reach every broken track.
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=5)],
                        tracks=list(tracks) * 3)


def key_ends(run, problems):
    """A key ends the program with 0; else the status joins problems."""
    run.key("space")
    status, _, err = run.wait(20)
    if status != 0:
        problems.append("exit status %r: %s" % (status, err[-400:]))


def exercise(binary, folder, display, env):
    """Presses the fixed cel a few times; gives the problems seen."""
    run = harness.Program(binary, folder, display, env=env)
    problems = []
    try:
        win = run.window()
        for k in range(6):
            run.mouse_move(win, 120 + k, 120)
            time.sleep(0.15)
            run.mouse_down(1)
            time.sleep(0.1)
            run.mouse_up(1)
            time.sleep(0.3)
        shot = run.screenshot(win)
        if shot.getpixel((5, 5)) != (0, 255, 0):
            problems.append("the green background is gone: %r" % (shot.getpixel((5, 5)),))
        if not run.running():
            problems.append("the program ended by itself")
        key_ends(run, problems)
    finally:
        run.kill()
    return problems


# The picks of the first presses seen, for five tracks: 3, 1, 2, 3, 5, 1, 4 (the repeatable
# generator); for 600: 309, 106, 186, 321, 569. A press the program does not see (a slow
# first frame under Wine) draws no pick, so each scene is pressed until it is heard.
BROKEN = {
    "text.mp3": TEXT,
    "empty.mp3": b"",
    "id3.mp3": b"ID3\x03\x00\x00\x00\x00\x00\x00",  # a tag header and nothing after it
    "tagged.mp3": b"ID3\x03\x00\x00\x00\x00\x00\x10" + b"\x00" * 16 + TEXT,  # a tag, then text
}
# name, track lines, presses allowed before the real track must have sounded.
# fmt: off
CASES = [
    # Track 1, the first file opened, is a broken one; the real track is the seventh pick.
    ("a broken pick is not playing",
     ["text.mp3", "empty.mp3", "id3.mp3", "tune.mp3", "tagged.mp3"], 12),
    # 256 lines name a broken file, the other 344 the real one: heard at the first pick,
    # unless each line took a decoder of its own, and those past the program's bound are dead.
    ("one file under many track lines", ["text.mp3"] * 256 + ["tune.mp3"] * 344, 4),
]
# fmt: on


def hear(binary, display, tracks, presses):
    """Presses the fixed cel until the real track sounds; gives the problems seen."""
    folder = harness.temp_folder()
    for name, data in BROKEN.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    music_press.make_track(os.path.join(folder, "tune.mp3"), "1000")
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 80, 80, (200, 30, 30))
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=9)], tracks=tracks)
    capture = music_press.Capture(os.path.join(harness.temp_folder(), "audio.raw"))
    run = harness.Program(binary, folder, display,
                          env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture.path})
    problems = []
    try:
        win = run.window()
        capture.wait_until(RATE // 4)
        harness.wait_for(lambda: run.screenshot(win).getpixel((140, 140)),
                         lambda p: p != (0, 255, 0), timeout=5)
        for _ in range(presses):
            before = capture.frames()
            run.press(win, 140, 140)
            capture.wait_until(before + RATE)
            if capture.first_loud(before) is not None:
                break
        else:
            problems.append("silent after %d presses" % presses)
        key_ends(run, problems)
    finally:
        run.kill()
    return problems


def main():
    binary, source_dir = sys.argv[1], sys.argv[2]
    harness.require_tools()
    folder = harness.temp_folder()
    write_scene(folder, source_dir)
    audio = os.path.join(harness.temp_folder(), "audio.raw")
    runs = [
        ("broken tracks", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio}),
        ("no audio device", {"SDL_AUDIODRIVER": "no-such-driver"}),
    ]
    failed = False
    with harness.Display() as display:
        for what, env in runs:
            problems = exercise(binary, folder, display, env)
            print(("FAIL: " if problems else "ok: ") + what + " " + "; ".join(problems))
            failed = failed or bool(problems)
        if shutil.which("sox") is None or shutil.which("lame") is None:
            print("SKIP: the heard cases need sox and lame")
            return 1 if failed else 0
        for what, tracks, presses in CASES:
            problems = hear(binary, display, tracks, presses)
            print(("FAIL: " if problems else "ok: ") + what + " " + "; ".join(problems))
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
