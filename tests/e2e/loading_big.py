"""Big loads in the real program: eight pictures whose headers claim 8191 x 65535 pixels in
54 bytes cost next to no memory and the scene is still shown; a flood of pointer motion
during a load of seconds, then the close button, ends the program with status 0."""
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

RED = (200, 0, 0)
GREEN = (0, 255, 0)


def header_only(path):
    info = struct.pack("<IiiHHIIiiII", 40, 8191, 65535, 1, 24, 0, 0, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + info)


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def giant_headers(binary, display, check):
    folder = harness.temp_folder()
    for k in range(8):
        header_only(os.path.join(folder, "huge%d.bmp" % k))
    harness.write_bmp(os.path.join(folder, "a.bmp"), 20, 20, RED)
    cels = [harness.cel("a", 50, 50)] + [harness.cel("huge%d" % k, 0, 0) for k in range(8)]
    harness.write_scene(folder, cels)
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        shot = harness.wait_for(lambda: run.screenshot(win),
                                lambda im: im.getpixel((600, 400)) == GREEN)
        check(shot.getpixel((60, 60)) == RED, "the scene is shown in front of the huge cels")
        peak = peak_kb(run.proc.pid)
        print("giant headers: peak %d KB" % peak)
        check(0 < peak < 300 * 1024, "eight giant headers cost under 300 MB (%d KB)" % peak)
        run.close(win)
        status, _, err = run.wait(timeout=10)
        check(status == 0, "closed with status 0 (%s, %s)" % (status, err))
    finally:
        run.kill()


def close_during_long_load(binary, source_dir, display, check):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "a.bmp"), 20, 20, RED)
    with open(os.path.join(source_dir, "demo", "music", "waltz.mp3"), "rb") as f:
        track = f.read()
    with open(os.path.join(folder, "t.mp3"), "wb") as f:
        f.write(track)
    # Every track line costs an existence test: hundreds of thousands make seconds.
    harness.write_scene(folder, [harness.cel("a", 50, 50)], tracks=["t.mp3"] * 400000)
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        moves = []
        for k in range(3000):
            moves += ["mousemove", "--window", win, str(10 + k % 600), str(10 + k % 400)]
        subprocess.run(["xdotool"] + moves, env=display.env(), capture_output=True, timeout=60)
        # The title tells how far loading has come once it has lasted half a second.
        title = harness.wait_for(
            lambda: subprocess.run(["xdotool", "getwindowname", win], env=display.env(),
                                   capture_output=True, timeout=10).stdout.decode(),
            lambda name: "loading" in name, timeout=10)
        print("title during loading: %r" % title.strip())
        check(title.startswith("dolvan - loading 1 of 1"), "the title shows the loading")
        started = time.time()
        run.close(win)
        # The load has seconds to go: only a close acted on during it ends the program now.
        status, _, err = run.wait(timeout=3)
        print("closed during loading after %.2f s" % (time.time() - started))
        check(status == 0, "the close button during loading gives status 0 (%s, %s)"
              % (status, err))
    finally:
        run.kill()


def main(binary, source_dir):
    harness.require_tools()
    check = harness.Checks()
    with harness.Display() as display:
        giant_headers(binary, display, check.check)
        close_during_long_load(binary, source_dir, display, check.check)
    sys.exit(check.status())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
