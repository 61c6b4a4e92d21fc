"""Big pictures in the real program: eight whose headers claim 8191 x 65535 pixels in 54 bytes
cost next to no memory and the scene is still shown. (A load of seconds: loading_long.py.)"""
import os
import struct
import sys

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


def main(binary):
    harness.require_tools()
    check = harness.Checks()
    with harness.Display() as display:
        giant_headers(binary, display, check.check)
    sys.exit(check.status())


if __name__ == "__main__":
    main(sys.argv[1])
