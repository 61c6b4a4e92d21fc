#!/usr/bin/python3
"""Takes the demo's screenshot for the software centre: the real viewer on the demo scene.

Run after a build:  /usr/bin/python3 scripts/make_screenshot.py build/dolvan
Writes data/screenshot.png (640x480), the window as the viewer first shows it.
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
import harness  # noqa: E402


def main():
    harness.require_tools()
    with harness.Display() as display:
        run = harness.Program(sys.argv[1], os.path.join(ROOT, "demo"), display)
        win = run.window()
        # The first frames show the start-up page; the scene is there once the corner is green.
        image = harness.wait_for(lambda: run.screenshot(win),
                                 lambda im: im.getpixel((0, 0)) == (0, 255, 0))
        image.save(os.path.join(ROOT, "data", "screenshot.png"), optimize=True)
        run.key("space")
        run.wait()


if __name__ == "__main__":
    main()
