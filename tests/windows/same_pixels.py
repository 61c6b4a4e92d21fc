"""The Windows build shows a scene to the pixel as the Linux build does: the demo scene in its
first set and after a right-button press, each program on its own display.

Usage: same_pixels.py LINUX_DOLVAN WINDOWS_DOLVAN_EXE SOURCE_DIR (the .exe runs through
DOLVAN_RUNNER, e.g. wine; the Linux one directly)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def shots(binary, folder, runner):
    with harness.Display() as display:
        run = harness.Program(binary, folder, display, runner=runner)
        try:
            win = run.window()
            first = harness.settled(run, win)
            run.click(win, 630, 470, button=3)
            second = harness.wait_for(lambda: harness.settled(run, win),
                                      lambda im: list(im.getdata()) != list(first.getdata()))
            run.key("space")
            status, _, err = run.wait(timeout=20)
            assert status == 0, (binary, status, err)
            return first, second
        finally:
            run.kill()


def differing(a, b):
    pixels = [(x, y) for y in range(a.height) for x in range(a.width)
              if a.getpixel((x, y)) != b.getpixel((x, y))]
    return len(pixels), pixels[:5]


def main(linux, windows, source_dir):
    harness.require_tools()
    folder = os.path.join(source_dir, "demo")
    want = shots(linux, folder, [])
    got = shots(windows, folder, None)
    checks = harness.Checks()
    for what, a, b in zip(("the first set", "the set after a right-button press"), want, got):
        checks.check(a.size == b.size, "%s: window size %s, Linux %s" % (what, b.size, a.size))
        if a.size == b.size:
            count, where = differing(a, b)
            checks.check(count == 0, "%s: %d pixels differ %s" % (what, count, where))
    sys.exit(checks.status())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
