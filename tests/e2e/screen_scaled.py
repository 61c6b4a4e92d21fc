"""On a desktop of twice the usual height the window is twice the page in each direction:
every page pixel shows as a 2 x 2 square, and the pointer is read in page pixels, so a drag
moves a cel by half the distance the pointer went on the screen."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)
RED = (255, 0, 0)
BLUE = (0, 0, 255)


def expected(shot, cels):
    """Whether the shot is the page scaled by 2: green with each (x, y, w, h, colour) box."""
    if shot.size != (1280, 960):
        return False
    page = shot.resize((640, 480), resample=0)  # one pixel of each square
    if shot.tobytes() != page.resize((1280, 960), resample=0).tobytes():
        return False  # some square is not one colour
    for y in range(480):
        for x in range(640):
            want = GREEN
            for cx, cy, w, h, colour in cels:
                if cx <= x < cx + w and cy <= y < cy + h:
                    want = colour
                    break
            if page.getpixel((x, y)) != want:
                return False
    return True


def main():
    binary = sys.argv[1]
    harness.require_tools()
    with harness.Display("3840x2160x24") as display:
        folder = harness.temp_folder()
        harness.write_bmp(os.path.join(folder, "box.bmp"), 20, 10, RED)
        harness.write_bmp(os.path.join(folder, "bar.bmp"), 5, 40, BLUE)
        harness.write_scene(folder, [harness.cel("box", 100, 50, group=1),
                                     harness.cel("bar", 600, 430, group=2)])
        run = harness.Program(binary, folder, display)
        try:
            win = run.window()
            harness.wait_for(lambda: run.screenshot(win), lambda im: expected(
                im, [(100, 50, 20, 10, RED), (600, 430, 5, 40, BLUE)]))
            # Grabbed at page (110, 55), let go at page (140, 55): the box moves 30 pixels.
            run.drag(win, 221, 111, 281, 111)
            harness.wait_for(lambda: run.screenshot(win), lambda im: expected(
                im, [(130, 50, 20, 10, RED), (600, 430, 5, 40, BLUE)]))
            run.key("space")
            status, _, err = run.wait(10)
            assert status == 0, (status, err)
        finally:
            run.kill()
    print("ok: the window shows the page at twice its size and reads the pointer in page pixels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
