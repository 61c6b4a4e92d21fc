"""A scene dropped on the Windows program's window: Windows cannot replace a process, so the
program starts anew on the dropped archive as a process of its own and the first one ends
with 0; the new window is titled after the archive and shows its scene.

Usage: drop_restart.py dolvan.exe   (under Wine, with DOLVAN_RUNNER=wine)
"""
import io
import os
import subprocess
import sys
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402
import scene_drop  # noqa: E402
from PIL import Image  # noqa: E402


def titled(display, title):
    return subprocess.run(["xdotool", "search", "--name", "^%s$" % title], env=display.env(),
                          capture_output=True, text=True).stdout.split()


def showing(display, title, colour):
    """The window of that title once it shows the cel in colour."""
    def shot():
        found = titled(display, title)
        if not found:
            return None
        png = subprocess.run(["import", "-window", found[-1], "png:-"], env=display.env(),
                             capture_output=True, timeout=20).stdout
        try:
            image = Image.open(io.BytesIO(png)).convert("RGB")
        except OSError:
            return None
        return found[-1] if image.getpixel((110, 110)) == colour else None
    return harness.wait_for(shot, lambda win: win is not None, timeout=30)


def main():
    binary = os.path.abspath(sys.argv[1])
    harness.require_tools()
    checks = harness.Checks()
    base = harness.temp_folder()
    scene_drop.scene(os.path.join(base, "Red"), scene_drop.RED)
    scene_drop.scene(os.path.join(base, "Blue dolls"), scene_drop.BLUE)
    archive = os.path.join(base, "Blue dolls.zip")
    with zipfile.ZipFile(archive, "w") as z:
        for name in ("quondata.dk", "box.bmp"):
            z.write(os.path.join(base, "Blue dolls", name), "Blue dolls/" + name)
    with harness.Display() as display:
        # Not through the harness's pipes: the program started anew inherits Wine's own
        # descriptors, and a pipe held open by it would never end.
        first = subprocess.Popen(["wine", binary, "Red"], cwd=base, env=display.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            win = showing(display, "dolvan - Red", scene_drop.RED)
            checks.check(scene_drop.drop(display.name, win, archive), "the drop is taken")
            checks.check(first.wait(timeout=30) == 0, "the first program ends with 0")
            new = showing(display, "dolvan - Blue dolls.zip", scene_drop.BLUE)
            checks.check(True, "a new program shows the archive's scene, titled after it")
            subprocess.run(["xdotool", "windowfocus", "--sync", new, "key", "space"],
                           env=display.env(), capture_output=True, timeout=20)
            harness.wait_for(lambda: titled(display, "dolvan - Blue dolls.zip"),
                             lambda found: not found, timeout=30)
            checks.check(True, "a key ends the new program")
        except (TimeoutError, subprocess.TimeoutExpired) as e:
            checks.check(False, str(e))
        finally:
            first.kill()
            subprocess.run(["wineserver", "-k"], capture_output=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
