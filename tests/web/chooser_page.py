"""A collection by ?scene=FOLDER/ opens the chooser in the page, as the Linux program shows it:
its listed folders (one two levels down), a zip and an lzh, a scene missing a picture of set 0
and a hostile archive, on two pages. Each box holds, to the pixel, what `dolvan-check
--thumbnail SCENE OUT.png --size 128` draws of its scene, and the whole canvas is the Linux
chooser's window; only the shown page's scenes are fetched, and of a folder's pictures only
those of set 0. A left click plays a scene (its first frame as on Linux), a key in it comes
back to the chooser's same page, a right click turns the page, a key in the chooser ends with
status 0. The chooser shows whole after the window is resized and after a reload. A folder
whose listing names no scene keeps today's not-found stop.

Usage: chooser_page.py LINUX_DOLVAN SITE (dist/web); dolvan-check lies beside LINUX_DOLVAN."""
import os
import shutil
import subprocess
import sys
import time
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import cdp  # noqa: E402
import harness  # noqa: E402
import web_events  # noqa: E402
import web_page  # noqa: E402
from check_thumbnail import largest_difference  # noqa: E402
from PIL import Image  # noqa: E402

BOX_W, TOP, BOX_H, PICTURE_H = 160, 16, 112, 96
EMPTY = (0x28, 0x28, 0x28)
LISTING = os.path.join(HERE, "..", "..", "scripts", "make_listing.py")


def make_collection(demo, root):
    """18 scenes in the chooser's order; the set-0 pictures of the demo; the broken ones."""
    base = os.path.join(root, "scenes", "collection")
    os.makedirs(base)
    shutil.copytree(demo, os.path.join(base, "alice"))
    shutil.copytree(demo, os.path.join(base, "dolls", "bob"))
    shutil.make_archive(os.path.join(base, "carol"), "zip", demo)
    files = sorted(os.path.relpath(os.path.join(d, f), demo)
                   for d, _, names in os.walk(demo) for f in names)
    subprocess.run(["lha", "aq", os.path.join(base, "dave.lzh")] + files, cwd=demo, check=True,
                   capture_output=True)
    shutil.copytree(demo, os.path.join(base, "eve"))
    with zipfile.ZipFile(os.path.join(base, "mallory.zip"), "w") as z:
        z.write(os.path.join(demo, "quondata.dk"), "quondata.dk")
        z.writestr("../escape.bmp", b"BM")
    for k in range(12):
        shutil.make_archive(os.path.join(base, "z%02d" % k), "zip", demo)
    shutil.copytree(demo, os.path.join(base, "deep", "er", "and", "still"))  # past two levels
    with open(os.path.join(base, "readme.txt"), "w") as f:
        f.write("a collection\n")
    first_set = set0_pictures(os.path.join(demo, "quondata.dk"))
    os.remove(os.path.join(base, "eve", first_set[0]))
    subprocess.run([sys.executable, LISTING, "--pack", base], check=True, capture_output=True)
    scenes = ["alice", "carol.zip", "dave.lzh", "dolls/bob", "eve", "mallory.zip"] + \
        ["z%02d.zip" % k for k in range(12)]
    return base, scenes, first_set, {"eve", "mallory.zip"}


def set0_pictures(scene_file):
    """The pictures of the cels set 0 shows, as paths below the scene's folder."""
    lines = open(scene_file, encoding="latin-1").read().splitlines()
    prefix, shown = lines[0].replace("\\", "/"), []
    for line in lines[1:]:
        if line == "END":
            break
        if line[0:3].strip() != "999":
            shown.append(prefix + line[88:] + ".bmp")
    return shown


def picture_in(shot, slot, size):
    x, y = (slot % 4) * BOX_W, TOP + (slot // 4) * BOX_H
    left, top = x + (BOX_W - size[0]) // 2, y + (PICTURE_H - size[1]) // 2
    return shot.crop((left, top, left + size[0], top + size[1]))


def box_centre(slot):
    return (slot % 4) * BOX_W + BOX_W // 2, TOP + (slot // 4) * BOX_H + PICTURE_H // 2


def fetched_scenes(asked, scenes):
    """The scenes of the collection that the page asked the server for anything of."""
    paths = [urllib.parse.unquote(urllib.parse.urlsplit(p).path) for p in asked]
    return {s for s in scenes for p in paths
            if p.startswith("/scenes/collection/" + s + ("" if s.endswith((".zip", ".lzh"))
                                                         else "/"))}


def every_box_drawn(shot, count):
    """Whether each of the page's count boxes has its picture or its mark: none is still the
    empty box's grey in its middle."""
    return all(shot.getpixel(box_centre(k)) != EMPTY for k in range(count))


def linux_chooser(binary, base, display, counts):
    """The Linux chooser's window on each page in turn, once each box is drawn."""
    env = {"XDG_CACHE_HOME": os.path.join(harness.temp_folder(), "cache")}
    run = harness.Program(binary, harness.temp_folder(), display, env=env, args=[base])
    shots = []
    try:
        win = run.window()
        for count in counts:
            if shots:
                run.click(win, 300, 300, button=3)
            shots.append(harness.wait_for(lambda: run.screenshot(win),
                                          lambda shot: every_box_drawn(shot, count)))
        return shots
    finally:
        run.kill()


def main():
    binary, site = os.path.abspath(sys.argv[1]), sys.argv[2]
    checker = os.path.join(os.path.dirname(binary), "dolvan-check")
    harness.require_tools()
    root = web_page.served_site(site)
    demo = os.path.join(site, "demo")
    base, scenes, first_set, broken = make_collection(demo, root)
    checks = harness.Checks()
    check = checks.check
    expected = {}
    for name in scenes:
        out = os.path.join(harness.temp_folder(), "t.png")
        subprocess.run([checker, "--thumbnail", os.path.join(base, name), out, "--size", "128"],
                       capture_output=True, timeout=60)
        expected[name] = Image.open(out).convert("RGB") if os.path.exists(out) else None
    check(all((expected[n] is None) == (n in broken) for n in scenes),
          "the checker draws every scene but the broken and the hostile one")
    asked = web_page.QuietHandler.asked
    server, address = web_page.serve(root)
    with harness.Display() as display, cdp.Browser() as browser:
        pages = linux_chooser(binary, base, display, (16, len(scenes) - 16))
        scene_frame = web_page.linux_frame(binary, demo, display)
        del asked[:]
        page = web_page.open_page(browser, address + "index.html?scene=scenes/collection/")
        check(web_page.shows(page, pages[0], timeout=60),
              "page 1 of the chooser shows as on Linux, every thumbnail drawn")
        shot = web_page.canvas_shot(page)
        for k, name in enumerate(scenes[:16]):
            if expected[name] is not None:
                check(largest_difference(picture_in(shot, k, expected[name].size),
                                         expected[name]) == 0,
                      "%s: its box holds the checker's thumbnail to the pixel" % name)
        fetched = fetched_scenes(asked, scenes)
        check(fetched == set(scenes[:16]), "the first page's scenes alone are fetched (%s)" % sorted(fetched))
        pictures = {urllib.parse.unquote(urllib.parse.urlsplit(p).path).split("/alice/", 1)[1]
                    for p in asked if "/collection/alice/" in p and p.endswith(".bmp")}
        check(pictures == set(first_set), "of a folder's pictures, set 0's alone are fetched "
              "(%s)" % sorted(pictures ^ set(first_set)))

        # The whole chooser again after the window changes size (a phone's screen turned both
        # ways among them) and after a reload, which starts it anew on its first page.
        resizes = [
            ("1280x1000", lambda: page.device(1280, 1000, 1)),
            ("a phone, portrait", lambda: page.device(390, 844, 3, touch=True)),
            ("the phone turned", lambda: page.send(
                "Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3,
                mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})),
            ("back to 1000x900", lambda: page.device(1000, 900, 1))]
        for what, resize in resizes:
            resize()
            check(web_events.holds(page, pages[0]),
                  "%s: the canvas holds the whole of page 1" % what)
        page.navigate(address + "index.html?scene=scenes/collection/")
        check(web_page.shows(page, pages[0], timeout=60), "page 1 shows whole after a reload")

        # A click plays the scene; a key in it comes back to the same page.
        web_page.press(page, *box_centre(0))
        check(web_page.shows(page, scene_frame), "a left click plays the scene")
        page.key(" ")
        check(web_page.shows(page, pages[0], timeout=60),
              "a key in the scene returns to the chooser's page 1")

        # A right click turns the page, and only then are that page's scenes fetched.
        del asked[:]
        web_page.press(page, 300, 300, button="right")
        check(web_page.shows(page, pages[1], timeout=60),
              "a right click turns to page 2, as on Linux")
        fetched = fetched_scenes(asked, scenes)
        check(fetched == set(scenes[16:]), "page 2's scenes are fetched once it shows (%s)"
              % sorted(fetched))
        page2 = web_page.canvas_shot(page)
        for k, name in enumerate(scenes[16:]):
            check(largest_difference(picture_in(page2, k, expected[name].size),
                                     expected[name]) == 0, "page 2, %s: its thumbnail" % name)
        web_page.press(page, *box_centre(1))
        check(web_page.shows(page, scene_frame), "page 2's archive plays on a click")
        page.key(" ")
        check(web_page.shows(page, pages[1], timeout=60),
              "its end returns to the chooser's page 2")
        page.key(" ")
        status = page.wait("document.body.dataset.exitStatus", timeout=20)
        check(status == "0", "a key in the chooser ends with status 0 (%s)" % status)
        page.send("Page.close")

        # A folder whose listing names no scene: the not-found stop as for a folder unlisted.
        stops = []
        for name, listed in (("unlisted", False), ("listed", True)):
            folder = os.path.join(root, "scenes", "none_" + name)
            shutil.copytree(os.path.join(base, "deep"), os.path.join(folder, "deep"))
            shutil.copy(os.path.join(base, "readme.txt"), folder)
            if listed:
                subprocess.run([sys.executable, LISTING, folder], check=True,
                               capture_output=True)
            page = web_page.open_page(browser, address + "index.html?scene=scenes/%s/"
                                      % os.path.basename(folder))
            page.wait("window.presentTimes && presentTimes.length > 0")
            time.sleep(1)
            shot = web_page.canvas_shot(page)
            page.key(" ")
            status = page.wait("document.body.dataset.exitStatus", timeout=20)
            stops.append((shot, status))
            page.send("Page.close")
        check(stops[0][1] == stops[1][1] == "1" and
              stops[0][0].tobytes() == stops[1][0].tobytes(),
              "a listing without scenes keeps the not-found stop (%s, %s)"
              % (stops[0][1], stops[1][1]))
    server.shutdown()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
