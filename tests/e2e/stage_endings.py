"""How the real program ends: the close button with status 0; a missing picture with its
message on the window and status 1 after a key; 257 cel lines with the index report and 6."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def source_line(source_dir, path, text):
    with open(os.path.join(source_dir, path)) as f:
        for number, line in enumerate(f, 1):
            if text in line:
                return number
    raise AssertionError("%s not found in %s" % (text, path))


def close_button(binary, display):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "a.bmp"), 10, 10, (200, 0, 0))
    harness.write_scene(folder, [harness.cel("a", 50, 50)])
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        harness.wait_for(lambda: run.screenshot(win),
                         lambda im: im.getpixel((600, 400)) == GREEN)
        run.close(win)
        status, _, err = run.wait(timeout=10)
        assert status == 0, ("close button", status, err)
    finally:
        run.kill()


def missing_picture(binary, display):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "a.bmp"), 10, 10, (200, 0, 0))
    harness.write_scene(folder, [harness.cel("a", 50, 50), harness.cel("nothere", 0, 0)],
                        image_prefix="pics/")
    os.makedirs(os.path.join(folder, "pics"))
    os.rename(os.path.join(folder, "a.bmp"), os.path.join(folder, "pics", "a.bmp"))
    message = "pics/nothere.bmp - file not found"
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()

        def shows_message(image):
            row = [image.getpixel((x, y)) for y in range(16) for x in range(len(message) * 8)]
            below = [image.getpixel((x, y)) for y in range(16, 480, 7) for x in range(0, 640, 7)]
            after = [image.getpixel((x, y)) for y in range(16) for x in range(len(message) * 8, 640)]
            return (WHITE in row and set(row) <= {WHITE, BLACK} and set(below) == {BLACK}
                    and set(after) == {BLACK})
        harness.wait_for(lambda: run.screenshot(win), shows_message)
        assert run.running(), "the program must wait for a key"
        run.key("a")
        status, _, err = run.wait(timeout=10)
        assert status == 1, ("missing picture", status, err)
        assert err == message + "\n", err
    finally:
        run.kill()


def too_many_cels(binary, display, source_dir):
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "c.bmp"), 4, 4, (0, 0, 200))
    harness.write_scene(folder, [harness.cel("c", k % 600, k % 400) for k in range(257)])
    line = source_line(source_dir, "scene/scene_file.cpp", "posX(scene, i, j) = fieldValue")
    run = harness.Program(binary, folder, display)
    try:
        # Standard error is a pipe here, as from a menu: on Linux the report shows in a box as
        # well. A Windows program has that standard error, and keeps its box and report file
        # for a start without one (tests/e2e/windows_scene.py).
        if not run.runner:
            assert run.close_report_box(timeout=30) == "dolvan stopped", "no report box"
        status, _, err = run.wait(timeout=30)
        assert status == 6, ("257 cels", status, err)
        expected = ("\nAborting due to runtime error 6 (out of bounds array access) at line %d"
                    " of dolvan()\n\n" % line)
        assert err == expected, repr(err)
    finally:
        run.kill()


def main(binary, source_dir):
    harness.require_tools()
    with harness.Display() as display:
        close_button(binary, display)
        missing_picture(binary, display)
        too_many_cels(binary, display, source_dir)
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
