"""Track numbers past 9 play: in a scene of 22 tracks the first pick is track 12 (alias SNDC),
and it is the only one with sound, so a silent press means tracks from 10 on are lost.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import music_press  # noqa: E402

RATE = music_press.RATE


def main():
    binary = sys.argv[1]
    harness.require_tools()
    folder = harness.temp_folder()
    music_press.make_track(os.path.join(folder, "tone.mp3"), "1000")
    # Every other track names a file that no decoder takes: it keeps its number, silent.
    with open(os.path.join(folder, "mute.mp3"), "w") as f:
        f.write("not a track\n")
    tracks = ["mute.mp3"] * 22
    tracks[11] = "tone.mp3"
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 80, 80, (200, 30, 30))
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=3)], tracks=tracks)
    capture = music_press.Capture(os.path.join(harness.temp_folder(), "audio.raw"))
    checks = harness.Checks()
    with harness.Display() as display:
        run = harness.Program(binary, folder, display,
                              env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": capture.path})
        try:
            win = run.window()
            capture.wait_until(RATE // 4)
            harness.wait_for(lambda: run.screenshot(win).getpixel((140, 140)),
                             lambda p: p != (0, 255, 0), timeout=5)
            before = capture.frames()
            run.press(win, 140, 140)
            capture.wait_until(before + RATE + RATE // 2)
            onset = capture.first_loud(before)
            checks.check(onset is not None and onset - before < RATE,
                         "the press plays track 12 within a second (%s frames)"
                         % (None if onset is None else onset - before))
            run.key("space")
            status, _, _ = run.wait(20)
            checks.check(status == 0, "a key ends the program with 0 (got %r)" % (status,))
        finally:
            run.kill()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
