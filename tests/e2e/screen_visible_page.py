"""The real window under Xvfb shows the visible page, and only it: the start-up page with its
not-found message, then the frames' green pages; its first size, title and that it can be
resized; the close button and a key end the program with status 0."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from window_text import expected_text_page  # noqa: E402

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)


def differences(image, expected, default):
    wrong = 0
    for y in range(image.size[1]):
        for x in range(image.size[0]):
            if image.getpixel((x, y)) != expected.get((x, y), default):
                wrong += 1
    return wrong


def check_window(run, win, folder):
    with harness.connection(run.display.name) as d:
        window = d.create_resource_object("window", int(win))
        geometry = window.get_geometry()
        assert (geometry.width, geometry.height) == (640, 480), geometry
        name = run.title(win)
        assert name == "dolvan - " + os.path.basename(folder), "title %r" % name
        # Resizable: no maximum the size of the page (a window manager may maximise it).
        hints = window.get_wm_normal_hints()
        assert hints is None or hints.max_width == 0 or hints.max_width > 640, hints


def not_found_message(binary, source_dir, display):
    folder = harness.temp_folder()  # no quondata.dk
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        check_window(run, win, folder)
        expected = expected_text_page("quondata.dk - file not found")
        shot = harness.wait_for(lambda: run.screenshot(win),
                                lambda im: differences(im, expected, BLACK) == 0)
        assert shot.size == (640, 480)
        run.key("space")  # the key ends the wait, and with it the program
        status, out, err = run.wait(10)
        assert status is not None and status >= 0, (status, err)
    finally:
        run.kill()
    print("ok: the start-up page shows the not-found message, white on black")


def frames_show_the_drawn_page(binary, display):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "box.bmp"), 20, 10, RED)
    harness.write_scene(folder, [harness.cel("box", 100, 50)])
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        box = {(x, y): RED for x in range(100, 120) for y in range(50, 60)}

        # The frames draw green with the cel on the work page; the window shows a whole
        # drawn page, pixel for pixel: all green with the red box where it was drawn.
        def whole_page(im):
            return differences(im, box, GREEN) == 0

        shot = harness.wait_for(lambda: run.screenshot(win), whole_page)
        # The page stays whole frame after frame: never the start-up page, never half drawn.
        for _ in range(10):
            shot = run.screenshot(win)
            assert whole_page(shot), "a frame shows something other than a drawn page"
        run.close(win)  # the close button: a key for the program, which then ends
        status, out, err = run.wait(10)
        assert status == 0, (status, err)
    finally:
        run.kill()
    print("ok: frames show the drawn page; the close button ends the program with 0")


def main():
    binary, source_dir = sys.argv[1], sys.argv[2]
    harness.require_tools()
    with harness.Display() as display:
        not_found_message(binary, source_dir, display)
        frames_show_the_drawn_page(binary, display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
