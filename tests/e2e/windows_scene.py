"""A scene written on Windows opens unchanged: "\\" in its prefixes and names, names in
another letter case than the files. Every cel shows, nothing is reported missing, and a press
on the fixed cel plays the track found the same way (heard through SDL's disk audio driver);
the title bar names the program. Under Wine, the fatal report of a program started as from the
desktop, with no standard error, reaches dolvan-error.txt in the scene's folder.
"""
import array
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

GREEN = (0, 255, 0)
RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo, the format the media layer opens
LOUD = 1000

# (file on disk, cel line's name, colour, x, y); the image prefix is "Pics\".
CELS = [
    ("pics/shirt.bmp", "SHIRT", (255, 0, 0), 100, 50),
    ("pics/PANTS.bmp", "pants", (0, 0, 255), 200, 50),
    ("pics/Sub/Hat.bmp", "sub\\hAT", (255, 255, 0), 300, 50),
]
# Named as written, to tell a lookup fault from a program that reads no pictures at all.
CONTROL = ("pics/control.bmp", "control", (0, 255, 255), 400, 50)


def make_tone(path):
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", wav, "synth", "3", "sine", "440",
                    "vol", "0.7"], check=True)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, path], check=True)
    os.remove(wav)


def loud_frames(path, start):
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        f.seek(start * FRAME_BYTES)
        data = array.array("h")
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    return sum(1 for v in data[0::2] if abs(v) > LOUD)


def fatal_report_file(binary, display, check):
    """257 cel lines stop the program with the index report and status 6. Started through
    Wine's start, as Explorer starts it, the program has no standard handles, so the report
    must go to dolvan-error.txt in its working folder (the scene's) and nowhere else."""
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "c.bmp"), 4, 4, (0, 0, 200))
    harness.write_scene(folder, [harness.cel("c", k % 600, k % 400) for k in range(257)])
    # start takes the working folder as a Windows path; Wine's drive Z: is the root.
    wine = os.environ["DOLVAN_RUNNER"].split()
    start = [*wine, "start", "/wait", "/d", "Z:" + folder.replace("/", "\\"), "/unix"]
    run = harness.Program(binary, folder, display, runner=start)
    try:
        status, _, err = run.wait(timeout=60)
    finally:
        run.kill()
    report = os.path.join(folder, "dolvan-error.txt")
    text = None
    if os.path.exists(report):
        with open(report, "rb") as f:
            text = f.read().replace(b"\r\n", b"\n").decode(errors="replace")
    expected = (r"\nAborting due to runtime error 6 \(out of bounds array access\) at line \d+"
                r" of dolvan\(\)\n\n")
    check(status == 6, "the index check ends a program started as from the desktop with 6 "
          "(got %r)" % status)
    check(text is not None and re.fullmatch(expected, text) is not None,
          "with no standard error, the report is in dolvan-error.txt (got %r)" % text)
    check("Aborting" not in err, "and nowhere else (output %r)" % err)


def main():
    binary = sys.argv[1]
    harness.require_tools()
    have_audio_tools = all(
        subprocess.run(["which", t], capture_output=True).returncode == 0 for t in ("sox", "lame"))
    folder = harness.temp_folder()
    for path, _, colour, _, _ in CELS + [CONTROL]:
        os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
        harness.write_bmp(os.path.join(folder, path), 20, 10, colour)
    os.makedirs(os.path.join(folder, "music", "songs"))
    track = os.path.join(folder, "music", "songs", "theme.mp3")
    if have_audio_tools:
        make_tone(track)
    else:
        open(track, "wb").close()  # still opened and found; only the sound check is skipped
    cels = [harness.cel(name, x, y, group=k + 1, fix=3 if k == 0 else 0)
            for k, (_, name, _, x, y) in enumerate(CELS + [CONTROL])]
    harness.write_scene(folder, cels, image_prefix="Pics\\", track_prefix="Music\\",
                        tracks=["Songs\\THEME.mp3"])

    audio = os.path.join(harness.temp_folder(), "audio.raw")
    checks = harness.Checks()
    check = checks.check

    with harness.Display() as display:
        run = harness.Program(binary, folder, display,
                              env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
        try:
            win = run.window()
            # The title is the program file's name, without its folder (Windows separates
            # folders with "\" as well) and without ".exe", and the scene's folder.
            title = subprocess.run(["xdotool", "getwindowname", win], env=display.env(),
                                   capture_output=True, text=True).stdout.strip()
            want = "dolvan - " + os.path.basename(folder)
            check(title == want, "the title bar names the program and the scene's folder "
                  "(got %r, want %r)" % (title, want))

            def shown(im, cels):
                return im.getpixel((10, 10)) == GREEN and all(
                    im.getpixel((x + 10, y + 5)) == colour for _, _, colour, x, y in cels)

            # Loading got through every picture and the track: a name the lookup missed
            # would have stopped it with its not-found message instead of the green frames.
            try:
                harness.wait_for(lambda: run.screenshot(win),
                                 lambda im: im.getpixel((10, 10)) == GREEN)
                check(True, "loading finds every picture and the track")
            except TimeoutError:
                run.key("space")
                check(False, "loading finds every picture and the track: %s" % run.wait(10)[2])
                return 1
            time.sleep(0.5)
            pictures_read = shown(run.screenshot(win), [CONTROL])
            if not pictures_read:
                print("SKIP: pictures and sound, the program shows no picture at all yet")
            else:
                try:
                    harness.wait_for(lambda: run.screenshot(win), lambda im: shown(im, CELS))
                    check(True, "every cel shows, its picture found through \\ and another case")
                except TimeoutError:
                    check(False, "every cel shows (the window never showed all three)")

            if pictures_read and have_audio_tools:
                harness.wait_for(lambda: os.path.getsize(audio) if os.path.exists(audio) else 0,
                                 lambda n: n > 0)
                before = os.path.getsize(audio) // FRAME_BYTES
                x, y = CELS[0][3] + 10, CELS[0][4] + 5
                run.press(win, x, y)
                try:
                    harness.wait_for(lambda: loud_frames(audio, before), lambda n: n > RATE // 10,
                                     timeout=5)
                    check(True, "a press on the fixed cel plays the track named Songs\\THEME.mp3")
                except TimeoutError:
                    check(False, "a press on the fixed cel plays the track (silence)")
            elif not have_audio_tools:
                print("SKIP: sound check, sox or lame missing")

            check(run.running(), "the program still runs")
            run.key("space")
            status, _, err = run.wait(20)
            check(status == 0 and "file not found" not in err,
                  "a key ends the program with 0, nothing missing (got %r) %s" % (status, err))
        finally:
            run.kill()

        if os.environ.get("DOLVAN_RUNNER", "").split()[:1] == ["wine"]:
            fatal_report_file(binary, display, check)
        else:
            print("SKIP: the fatal report file, a Windows program's (run with DOLVAN_RUNNER=wine)")
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
