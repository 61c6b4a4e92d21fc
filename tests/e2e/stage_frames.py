"""The real program dressing a small scene: the first set with cel 1 in front on green, the
right button showing the next set, a group dragged rigidly, a press on a transparent part
grabbing the cel behind, a fixed cel (stored top row first) springing back and a tug, a
locked cel staying, and a key ending the program with status 0."""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)
RED = (220, 30, 30)
BLUE = (30, 60, 200)
YELLOW = (240, 220, 20)
BROWN = (120, 70, 20)
DARK = (60, 30, 10)
WHITE = (250, 250, 250)
PURPLE = (140, 40, 160)
MAGENTA = (255, 0, 255)
ABSENT = harness.ABSENT


def only_set(n, x, y):
    return [(x, y) if k == n else (ABSENT, 0) for k in range(10)]


def write_top_down_bmp(path, width, height, colour):
    """A 24-bit BMP stored top row first: a negative height in its header."""
    stride = (width * 3 + 3) // 4 * 4
    rows = b"".join(
        b"".join(bytes(colour(x, y)[::-1]) for x in range(width)).ljust(stride, b"\0")
        for y in range(height))
    header = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(rows), 0, 0, 54, 40, width,
                         -height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + rows)


def make_scene(folder):
    # cel 1: red, its left half transparent, over the blue cel 2
    harness.write_bmp(os.path.join(folder, "front.bmp"), 60, 60,
                      lambda x, y: MAGENTA if x < 30 else RED)
    harness.write_bmp(os.path.join(folder, "back.bmp"), 60, 60, BLUE)
    harness.write_bmp(os.path.join(folder, "partner.bmp"), 30, 30, YELLOW)
    # The fixed belt is stored top row first: brown above, dark below.
    write_top_down_bmp(os.path.join(folder, "belt.bmp"), 40, 20,
                       lambda x, y: BROWN if y < 10 else DARK)
    harness.write_bmp(os.path.join(folder, "lock.bmp"), 40, 40, WHITE)
    harness.write_bmp(os.path.join(folder, "other.bmp"), 20, 20, PURPLE)
    harness.write_scene(folder, [
        harness.cel("front", 100, 100, group=1),
        harness.cel("back", 80, 100, group=2),
        harness.cel("partner", 300, 100, group=2),
        harness.cel("belt", 100, 300, group=4, fix=3),
        harness.cel("lock", 300, 300, group=5, fix=10),
        harness.cel("other", 0, 0, group=6, sets=only_set(1, 500, 50)),
    ], set_count=2)


# Every pointer move goes to a new place: xdotool's synchronous move waits for a motion
# event, which a move onto the pointer's own position never produces.


class Screen:
    def __init__(self, run, win):
        self.run, self.win = run, win

    def until(self, what, **pixels):
        """Waits until every named point shows its colour: name=((x, y), colour)."""
        def holds(image):
            return all(image.getpixel(p) == c for p, c in pixels.values())
        try:
            return harness.wait_for(lambda: self.run.screenshot(self.win), holds, timeout=10)
        except TimeoutError:
            image = self.run.screenshot(self.win)
            seen = {k: image.getpixel(p) for k, (p, _) in pixels.items()}
            raise AssertionError("%s: expected %r, saw %r" % (what, pixels, seen))


def press_and_pull(run, win, x, y, distance, step):
    """Presses the left button at (x, y) and moves right by distance, keeping it down."""
    run.mouse_move(win, x, y)
    time.sleep(0.1)
    run.mouse_down(1)
    for dx in range(step, distance + step, step):
        time.sleep(0.03)
        run.mouse_move(win, x + dx, y)


def main(binary):
    harness.require_tools()
    with harness.Display() as display:
        folder = harness.temp_folder()
        make_scene(folder)
        run = harness.Program(binary, folder, display)
        try:
            win = run.window()
            screen = Screen(run, win)
            screen.until("set 0, cel 1 in front on green",
                         corner=((5, 5), GREEN), front=((140, 130), RED),
                         hole=((110, 130), BLUE), back=((85, 130), BLUE),
                         partner=((310, 110), YELLOW), belt=((105, 305), BROWN),
                         belt_bottom=((105, 315), DARK), start_page=((20, 5), GREEN),
                         lock=((305, 305), WHITE), other=((505, 55), GREEN))

            run.click(win, 570, 450, button=3)
            screen.until("right click shows set 1", other=((505, 55), PURPLE),
                         front=((140, 130), GREEN), back=((85, 130), GREEN))
            run.click(win, 580, 450, button=3)
            screen.until("and set 0 again", other=((505, 55), GREEN), front=((140, 130), RED))

            # A press on the front cel's transparent half takes the blue cel behind it, and
            # its group partner follows at the same distance.
            run.drag(win, 110, 130, 160, 180)
            screen.until("blue group moved by (50, 50)",
                         front=((140, 130), RED), back_new=((185, 205), BLUE),
                         back_old=((85, 130), GREEN), partner_old=((310, 110), GREEN),
                         partner_new=((355, 155), YELLOW), partner_edge=((379, 179), YELLOW),
                         beyond=((381, 181), GREEN))

            # The fixed belt follows a short pull and springs home when let go.
            press_and_pull(run, win, 110, 310, 10, 2)
            screen.until("belt held 10 pixels from home",
                         moved=((145, 305), BROWN), left=((102, 305), GREEN))
            run.mouse_up(1)
            screen.until("belt back home", home=((102, 305), BROWN), edge=((141, 305), GREEN))

            # Pulled far, the belt is tugged home even while the button is held.
            press_and_pull(run, win, 110, 310, 60, 5)
            screen.until("belt tugged home with the button held",
                         home=((102, 305), BROWN), edge=((141, 305), GREEN),
                         far=((170, 305), GREEN))
            run.mouse_up(1)

            # The locked cel does not move.
            run.drag(win, 310, 310, 380, 380)
            # Two set changes later the frames have surely seen the whole drag.
            run.click(win, 590, 450, button=3)
            screen.until("set 1 after the locked drag", other=((505, 55), PURPLE))
            run.click(win, 600, 450, button=3)
            screen.until("locked cel stayed", lock=((305, 305), WHITE),
                         away=((375, 375), GREEN), other=((505, 55), GREEN))

            run.key("space")
            status, _, err = run.wait(timeout=10)
            assert status == 0, (status, err)
        finally:
            run.kill()
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1])
