"""The chooser under Wine, in a folder named in Japanese: its boxes drawn by dolvan-check.exe
in processes of their own (a broken scene marked), a click starting the program anew on the
scene, the scene's key starting it anew on the chooser, a key ending it; the thumbnails kept
in local application data; the collection a settings file beside dolvan.exe names, opened at
a start with nothing to open; a folder of scenes dropped on a scene's window opening the
chooser.

Usage: chooser.py dolvan.exe [LOCALE]   (under Wine, with DOLVAN_RUNNER=wine; LOCALE the
Unix locale Wine runs in, ja_JP.UTF-8 when not given)
"""
import glob
import os
import shutil
import subprocess
import sys
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
import harness  # noqa: E402
import scene_drop  # noqa: E402
from drop_restart import titled  # noqa: E402
from PIL import Image  # noqa: E402

NAME = "コレクション"
FAILED = (0x5A, 0x1E, 0x1E)


def shot_of(display, win):
    png = subprocess.run(["import", "-window", win, "png:-"], env=display.env(),
                         capture_output=True, timeout=20).stdout
    import io
    try:
        return Image.open(io.BytesIO(png)).convert("RGB")
    except OSError:
        return None


def chooser_showing(display, colours):
    """The chooser's window once box k shows colours[k] (FAILED: marked) in its picture."""
    def look():
        found = titled(display, "dolvan - " + NAME)
        shot = shot_of(display, found[-1]) if found else None
        if shot is None:
            return None
        for k, colour in enumerate(colours):
            x, y = k * 160, 16
            at = (x + 2, y + 2) if colour == FAILED else (x + 16 + 24, y + 24)
            if shot.getpixel(at) != colour:
                return None
        return found[-1]
    return harness.wait_for(look, lambda win: win is not None, timeout=60)


def key(display, win, name="space"):
    subprocess.run(["xdotool", "windowfocus", "--sync", win, "key", name], env=display.env(),
                   capture_output=True, timeout=20)


def click(display, win, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", win, str(x), str(y), "click", "1"],
                   env=display.env(), capture_output=True, timeout=20)


def gone(display, title):
    harness.wait_for(lambda: titled(display, title), lambda found: not found, timeout=30)


def main():
    binary = os.path.abspath(sys.argv[1])
    locale = sys.argv[2] if len(sys.argv) > 2 else "ja_JP.UTF-8"
    harness.require_tools()
    checks = harness.Checks()
    base = harness.temp_folder()
    collection = os.path.join(base, NAME)
    scene_drop.scene(os.path.join(base, "blue"), scene_drop.BLUE)
    os.makedirs(collection)
    with zipfile.ZipFile(os.path.join(collection, "Blue dolls.zip"), "w") as z:
        for name in ("quondata.dk", "box.bmp"):
            z.write(os.path.join(base, "blue", name), name)
    scene_drop.scene(os.path.join(collection, "Red"), scene_drop.RED)
    scene_drop.scene(os.path.join(collection, "broken"), scene_drop.RED)
    os.remove(os.path.join(collection, "broken", "box.bmp"))
    colours = [scene_drop.BLUE, scene_drop.RED, FAILED]
    cache = glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", "*",
                                   "AppData", "Local"))
    for local in cache:
        shutil.rmtree(os.path.join(local, "dolvan", "thumbnails"), ignore_errors=True)
    settings = os.path.join(os.path.dirname(binary), "dolvan-settings.txt")
    with harness.Display() as display:
        env = display.env({"LC_ALL": locale})

        def start(*args, cwd=base):
            # Not through pipes: a program started anew would hold them open.
            return subprocess.Popen(["wine", binary, *args], cwd=cwd, env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = start(NAME)
        try:
            win = chooser_showing(display, colours)
            checks.check(True, "the chooser shows each box, the broken scene marked")
            click(display, win, 160 + 80, 16 + 40)
            checks.check(first.wait(timeout=30) == 0, "a click starts the scene anew; the "
                         "chooser ends with 0")
            found = harness.wait_for(lambda: titled(display, "dolvan - Red"), bool, timeout=30)
            key(display, found[-1])
            win = chooser_showing(display, colours)
            checks.check(True, "a key in the scene starts the chooser anew")
            key(display, win)
            gone(display, "dolvan - " + NAME)
            checks.check(True, "a key in the chooser ends it")
            kept = [f for local in cache
                    for f in glob.glob(os.path.join(local, "dolvan", "thumbnails", "normal",
                                                    "*.png"))]
            checks.check(len(kept) == 2, "the two pictures are kept in local application data "
                         "(%d)" % len(kept))

            # The settings beside the program name the collection for a start with nothing.
            with open(settings, "w", encoding="utf-8") as f:
                f.write("collection = Z:%s\r\n" % collection.replace("/", "\\"))
            alone = start(cwd=harness.temp_folder())
            win = chooser_showing(display, colours)
            checks.check(True, "a start with nothing to open shows the settings' collection")
            key(display, win)
            checks.check(alone.wait(timeout=30) == 0, "and a key ends it with 0")
            os.remove(settings)

            # A folder of scenes dropped on a scene opens its chooser.
            blue = start("blue")
            found = harness.wait_for(lambda: titled(display, "dolvan - blue"), bool, timeout=30)
            checks.check(scene_drop.drop(display.name, found[-1], collection), "the drop is taken")
            win = chooser_showing(display, colours)
            checks.check(blue.wait(timeout=30) == 0, "the dropped collection's chooser opens")
            key(display, win)
            gone(display, "dolvan - " + NAME)
        except (TimeoutError, subprocess.TimeoutExpired) as e:
            checks.check(False, str(e))
        finally:
            if os.path.exists(settings):
                os.remove(settings)
            subprocess.run(["wineserver", "-k"], capture_output=True)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
