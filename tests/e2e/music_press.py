"""Hears the music: a press on a group with a fixed cel starts a track, a free group starts
none, and a second press while the track plays does not start it again.

The program runs under Xvfb with SDL's disk audio driver, which writes the mixed stream to a
file in real time (silence included), so a byte offset in the capture is a moment in time.
The track is a rising sine sweep: a restart would show as the pitch falling back, away from
the pitch of the track itself at the same time after its first sound. The scene lists four
tracks on two files, so the first pick (track 3) names a file that track 1 named before it,
and a steady tone stands beside it to show a mix-up of tracks.
"""
import array
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo, the format the media layer opens
LOUD = 1000  # a sample beyond this is sound; the decoder's silence is exactly 0


def make_track(path, frequency):
    """Writes an 8 s sine (a sweep for "300-2500") as MP3 and gives its samples, decoded."""
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", wav, "synth", "8",
                    "sine", frequency, "vol", "0.7"], check=True)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, path], check=True)
    os.remove(wav)
    decoded = subprocess.run(["sox", path, "-t", "raw", "-r", str(RATE), "-e", "signed",
                              "-b", "16", "-c", "1", "-L", "-"], check=True,
                             capture_output=True).stdout
    samples = array.array("h")
    samples.frombytes(decoded)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def first_loud(samples, start=0):
    for k in range(start, len(samples)):
        if abs(samples[k]) > LOUD:
            return k
    return None


class Capture:
    """The disk audio driver's file, read as left-channel samples by stream position."""

    def __init__(self, path):
        self.path = path

    def frames(self):
        return os.path.getsize(self.path) // FRAME_BYTES if os.path.exists(self.path) else 0

    def left(self, start, count):
        with open(self.path, "rb") as f:
            f.seek(start * FRAME_BYTES)
            data = array.array("h")
            data.frombytes(f.read(count * FRAME_BYTES) if count else f.read())
        if sys.byteorder != "little":
            data.byteswap()
        if len(data) % 2:
            data = data[:-1]
        return data[0::2]

    def first_loud(self, start):
        found = first_loud(self.left(start, 0))
        return None if found is None else start + found

    def wait_until(self, frame, timeout=15):
        harness.wait_for(self.frames, lambda n: n >= frame, timeout=timeout)


def pitch(samples):
    crossings = sum(1 for a, b in zip(samples, samples[1:]) if (a < 0) != (b < 0))
    return crossings / 2.0 / (len(samples) / RATE)


def main():
    binary = sys.argv[1]
    harness.require_tools()
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            print("SKIP: missing " + tool)
            return 0
    folder = harness.temp_folder()
    track = make_track(os.path.join(folder, "sweep.mp3"), "300-2500")
    make_track(os.path.join(folder, "tone.mp3"), "1000")
    track_onset = first_loud(track)
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 80, 80, (200, 30, 30))
    harness.write_bmp(os.path.join(folder, "free.bmp"), 80, 80, (30, 30, 200))
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=3),
                                 harness.cel("free", 300, 100, group=2, fix=0)],
                        tracks=["sweep.mp3", "tone.mp3", "sweep.mp3", "tone.mp3"])
    audio_dir = harness.temp_folder()
    capture = Capture(os.path.join(audio_dir, "audio.raw"))
    checks = harness.Checks()
    check = checks.check

    with harness.Display() as display:
        run = harness.Program(binary, folder, display,
                              env={"SDL_AUDIODRIVER": "disk",
                                   "SDL_DISKAUDIOFILE": capture.path})
        try:
            win = run.window()
            capture.wait_until(RATE // 4)  # the stream runs
            # Only an opaque picture can be pressed: the fixed cel must be on the screen.
            harness.wait_for(lambda: run.screenshot(win).getpixel((140, 140)),
                             lambda p: p != (0, 255, 0), timeout=5)

            # A free group: nothing starts.
            before = capture.frames()
            run.press(win, 340, 140)
            capture.wait_until(before + RATE + RATE // 2)
            check(capture.first_loud(0) is None, "a press on a free group stays silent")

            # The fixed cel: sound within a second of the press.
            before = capture.frames()
            run.press(win, 140, 140)
            capture.wait_until(before + RATE + RATE // 2)
            onset = capture.first_loud(before)
            check(onset is not None and onset - before < RATE,
                  "a press on a group with a fixed cel sounds within a second (%s frames)"
                  % (None if onset is None else onset - before))
            if onset is None:
                raise SystemExit(1)

            # A second press 1.5 s into the track; the pitch must follow the track throughout.
            capture.wait_until(onset + int(1.5 * RATE))
            run.press(win, 140, 140)
            capture.wait_until(onset + 4 * RATE)
            window = RATE // 10

            def off_pitch(first, last):  # tenths of a second into the track
                off = []
                for k in range(first, last):
                    t = int(k * RATE / 10)
                    heard = pitch(capture.left(onset + t, window))
                    meant = pitch(track[track_onset + t:track_onset + t + window])
                    if abs(heard - meant) > 0.1 * meant:
                        off.append("%.1f s: %.0f Hz, the track has %.0f" % (k / 10, heard, meant))
                return "; ".join(off[:4])

            off = off_pitch(2, 15)
            check(not off, "the picked track (3, on the sweep) plays " + off)
            off = off_pitch(15, 39)
            check(not off, "a second press while the track plays starts nothing new " + off)
            check(run.running(), "the program still runs")
            run.key("space")
            status, _, err = run.wait(20)
            check(status == 0, "a key ends the program with 0"
                  + ("" if status == 0 else " (got %r) %s" % (status, err[-300:])))
        finally:
            run.kill()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
