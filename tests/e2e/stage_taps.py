"""Quick clicks and taps, whose press and release both fall between two polls of the frame
loop, count as presses: ten right taps through xdotool each show the next set."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SETS = 10
BLUE = (0, 0, 200)
GREEN = (0, 255, 0)


def main(binary):
    harness.require_tools()
    checks = harness.Checks()
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "m.bmp"), 20, 20, BLUE)
    # One marker cel, in a different place in every set, so the screen names the set.
    sets = [(20 + 40 * s, 100) for s in range(SETS)]
    harness.write_scene(folder, [harness.cel("m", 0, 0, sets=sets)], set_count=SETS)
    with harness.Display() as display:
        run = harness.Program(binary, folder, display)
        try:
            win = run.window()
            run.mouse_move(win, 600, 450)

            def shows(s):
                return lambda image: image.getpixel((sets[s][0] + 10, 110)) == BLUE

            harness.wait_for(lambda: run.screenshot(win), shows(0))
            for tap in range(1, SETS + 1):
                # xdotool click: a press and a release a few microseconds apart, well inside
                # one 20 ms frame.
                run._tool("xdotool", "click", "3")
                try:
                    harness.wait_for(lambda: run.screenshot(win), shows(tap % SETS), timeout=10)
                    checks.check(True, "tap %d shows set %d" % (tap, tap % SETS))
                except TimeoutError:
                    checks.check(False, "tap %d shows set %d" % (tap, tap % SETS))
                    break
            run.key("space")
            status, _, err = run.wait(timeout=20)
            checks.check(status == 0, "ends with status 0 (%r, %s)" % (status, err))
        finally:
            run.kill()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
