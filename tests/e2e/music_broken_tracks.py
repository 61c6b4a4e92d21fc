"""Tracks the decoder refuses (empty, cut off, text named .mp3), and a machine without an
audio device: the program starts, answers presses on its fixed cel and ends on a key."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


def write_scene(folder, source_dir):
    with open(os.path.join(source_dir, "demo", "music", "polka.mp3"), "rb") as f:
        whole = f.read()
    tracks = {
        "empty.mp3": b"",
        "cut.mp3": whole[:len(whole) // 5 + 37],  # ends inside a frame
        "text.mp3": b"These are not the notes you are looking for.\r\n" * 40,
        "header.mp3": whole[:10],  # an ID3 header and nothing after it
    }
    for name, data in tracks.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 60, 60, (200, 30, 30))
    # Three times round, so that the picks reach every broken track.
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=5)],
                        tracks=list(tracks) * 3)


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
        run.key("space")
        status, _, err = run.wait(20)
        if status != 0:
            problems.append("exit status %r: %s" % (status, err[-400:]))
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
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
