"""The window given another size by the window system (as a window manager does when it is
maximised, made full screen or dragged) shows the page at the largest whole multiple that
fits, centred on black, and smoothly shrunk when not even 1x fits; the pointer is read in
page pixels at every size, so a drag at 2x moves a cel by the page distance. On a desktop of
twice the usual height the first window is already at 2x."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from PIL import Image  # noqa: E402

GREEN = (0, 255, 0)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
BAR = (600, 430, 5, 40, BLUE)


def page(cels):
    """The page as the viewer draws it: green, with each (x, y, w, h, colour) box."""
    image = Image.new("RGB", (640, 480), GREEN)
    for x, y, w, h, colour in reversed(cels):
        image.paste(colour, (x, y, x + w, y + h))
    return image


def whole_multiple(shot, expected, scale, left, top):
    """The shot is the page at scale, its top left at (left, top), black everywhere else."""
    w, h = 640 * scale, 480 * scale
    framed = Image.new("RGB", shot.size, BLACK)
    framed.paste(expected.resize((w, h), resample=Image.NEAREST), (left, top))
    return shot.tobytes() == framed.tobytes()


def shrunk(shot, expected, width, height):
    """The shot is the page smoothly shrunk to width x height, centred on black: every pixel
    outside is black, every pixel inside whose page pixels around it are of one colour is of
    that colour, and the edges between colours are mixed (some pixel is none of them)."""
    left, top = (shot.width - width) // 2, (shot.height - height) // 2
    got, want = shot.load(), expected.load()
    mixed = False
    for y in range(shot.height):
        for x in range(shot.width):
            if not (left <= x < left + width and top <= y < top + height):
                if got[x, y] != BLACK:
                    return False
                continue
            px, py = (x - left) * 640 // width, (y - top) * 480 // height
            around = {want[min(max(px + dx, 0), 639), min(max(py + dy, 0), 479)]
                      for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2)}
            if len(around) == 1 and got[x, y] not in around:
                return False
            mixed = mixed or got[x, y] not in (GREEN, RED, BLUE)
    return mixed


def resize(display, win, width, height):
    """The window at the screen's top left (a screenshot holds only what is on the screen),
    at width x height."""
    for command in (["windowmove", "--sync", win, "0", "0"],
                    ["windowsize", "--sync", win, str(width), str(height)]):
        subprocess.run(["xdotool", *command], env=display.env(), check=True, timeout=10)


def two_cels(binary, display):
    """The program on a scene of a red box at (100, 50) and a blue bar at (600, 430), in
    groups of their own; its window, and the page it first shows."""
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "box.bmp"), 20, 10, RED)
    harness.write_bmp(os.path.join(folder, "bar.bmp"), 5, 40, BLUE)
    harness.write_scene(folder, [harness.cel("box", 100, 50, group=1),
                                 harness.cel("bar", 600, 430, group=2)])
    run = harness.Program(binary, folder, display)
    return run, run.window(), page([(100, 50, 20, 10, RED), BAR])


def shows(report, run, win, test, what):
    try:
        harness.wait_for(lambda: run.screenshot(win), test)
        report.check(True, what)
    except TimeoutError:
        report.check(False, what)


def drags_at_2x(report, run, win, left, top):
    """Grabbed at page (110, 55), let go at page (140, 55): the box moves 30 pixels."""
    run.drag(win, left + 221, top + 111, left + 281, top + 111)
    moved = page([(130, 50, 20, 10, RED), BAR])
    shows(report, run, win, lambda im: whole_multiple(im, moved, 2, left, top),
          "a drag at 2x (the page at %d, %d) moves the cel by the page distance" % (left, top))


def on_screen(binary, report, screen, steps):
    """steps(display, run, win, start) on the two cels' window on a screen of that size;
    then a key still ends the scene, at any size, with 0."""
    with harness.Display(screen) as display:
        run, win, start = two_cels(binary, display)
        try:
            steps(display, run, win, start)
            run.key_ends(report)
        finally:
            run.kill()


def resized(report, display, run, win, start):
    shows(report, run, win,
          lambda im: im.size == (640, 480) and whole_multiple(im, start, 1, 0, 0),
          "the first window is the page at 1x (the screen is less than twice 1080)")
    # clang-format off
    for size, scale, left, top, what in [
        ((1280, 960), 2, 0, 0, "1280x960: the page at 2x"),
        ((1300, 1000), 2, 10, 20, "1300x1000: the page at 2x, centred on black"),
    ]:
        # clang-format on
        resize(display, win, *size)
        shows(report, run, win,
              lambda im: im.size == size and whole_multiple(im, start, scale, left, top), what)
    resize(display, win, 600, 400)
    shows(report, run, win, lambda im: im.size == (600, 400) and shrunk(im, start, 533, 400),
          "600x400: the page smoothly shrunk to 533x400, centred")
    resize(display, win, 1300, 1000)
    shows(report, run, win, lambda im: whole_multiple(im, start, 2, 10, 20),
          "back at 2x, centred")
    drags_at_2x(report, run, win, 10, 20)


def first_at_2x(report, display, run, win, start):
    """On a desktop of twice the usual height the first window is twice the page in each
    direction, and the pointer is read in page pixels."""
    shows(report, run, win,
          lambda im: im.size == (1280, 960) and whole_multiple(im, start, 2, 0, 0),
          "on a 3840x2160 screen the first window is the page at 2x")
    drags_at_2x(report, run, win, 0, 0)


def main():
    binary = sys.argv[1]
    harness.require_tools()
    report = harness.Checks()
    on_screen(binary, report, "1920x1200x24",
              lambda *shown: resized(report, *shown))
    on_screen(binary, report, "3840x2160x24", lambda *shown: first_at_2x(report, *shown))
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
