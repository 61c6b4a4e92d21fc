"""A collection opens as a chooser: each box is the checker's thumbnail of its scene (folders,
a zip, an lzh), a broken scene and a hostile archive marked and saying why on a click, a right
click turns the page, a left click plays the scene, a key in it returns to the same page, a key
in the chooser ends with 0; the thumbnails kept as the freedesktop standard keeps them, read
back on the next start without the scene's pictures, and drawn again once a scene changes; a
folder with no scene keeps the not-found stop."""
import hashlib
import os
import shutil
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from check_collection import make_collection  # noqa: E402
from check_thumbnail import area_scaled, largest_difference  # noqa: E402
from PIL import Image  # noqa: E402

BOX_W, BOX_H, TOP, PICTURE_H = 160, 112, 16, 96
EMPTY, FAILED = (0x28, 0x28, 0x28), (0x5A, 0x1E, 0x1E)


def box_origin(slot):
    return (slot % 4) * BOX_W, TOP + (slot // 4) * BOX_H


def picture_in(shot, slot, size):
    """The thumbnail's place in a box: centred in the picture area."""
    x, y = box_origin(slot)
    left, top = x + (BOX_W - size[0]) // 2, y + (PICTURE_H - size[1]) // 2
    return shot.crop((left, top, left + size[0], top + size[1]))


def corner(shot, slot):
    x, y = box_origin(slot)
    return shot.getpixel((x + 2, y + 2))


def uri_of(path):
    return "file://" + urllib.parse.quote(os.fsencode(path), safe="/!$&'()*+,=:@")


def settled_shot(p, win, ready, timeout=20):
    """A screenshot once ready(shot) holds, or the last one."""
    deadline = time.time() + timeout
    while True:
        shot = p.screenshot(win)
        if ready(shot) or time.time() > deadline:
            return shot
        time.sleep(0.2)


def main():
    viewer, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    checker = os.path.join(os.path.dirname(viewer), "dolvan-check")
    demo = os.path.join(source, "demo")
    checks = harness.Checks()
    check = checks.check
    base = make_collection(demo)
    for k in range(12):
        shutil.make_archive(os.path.join(base, "z%02d" % k), "zip", demo)
    odd = [n for n in os.listdir(base) if n.startswith("-odd")][0]
    scenes = [odd, "bob", "carol.zip", "dave.lzh", os.path.join("dolls", "alice"), "evil.zip"] + \
        ["z%02d.zip" % k for k in range(12)]
    broken = {"bob", "evil.zip"}
    shown = lambda name: os.path.join(base, name) if name.endswith((".zip", ".lzh")) else \
        os.path.join(base, name, "quondata.dk")  # noqa: E731
    cache = os.path.join(harness.temp_folder(), "cache")
    env = {"XDG_CACHE_HOME": cache}
    expected = {}
    for name in scenes:
        out = os.path.join(harness.temp_folder(), "t.png")
        subprocess.run([checker, "--thumbnail", shown(name), out], capture_output=True,
                       timeout=60)
        expected[name] = Image.open(out).convert("RGB") if os.path.exists(out) else None
    check(all((expected[n] is None) == (n in broken) for n in scenes),
          "the checker draws every scene but the broken and the hostile one")

    # A box is done once it is marked or its picture is in: a drawn box keeps the empty fill
    # around its picture, so its middle tells, not its corner.
    def drawn(shot, slot):
        x, y = box_origin(slot)
        return corner(shot, slot) == FAILED or \
            shot.getpixel((x + BOX_W // 2, y + PICTURE_H // 2)) != EMPTY

    def all_drawn(shot, first=0):
        return all(drawn(shot, k - first) for k in range(first, min(first + 16, len(scenes))))

    with harness.Display() as display:
        p = harness.Program(viewer, harness.temp_folder(), display, env=env, args=[base])
        win = p.window()
        check(p.title(win) == "dolvan - collection", "the title names the collection (%r)"
              % p.title(win))
        shot = settled_shot(p, win, all_drawn)
        for k, name in enumerate(scenes[:16]):
            if name in broken:
                check(corner(shot, k) == FAILED, "%s: its box is marked" % name)
                continue
            got = picture_in(shot, k, expected[name].size)
            check(largest_difference(got, expected[name]) == 0,
                  "%s: its box holds its thumbnail to the pixel" % name)
        # The box against the scene's own first frame, shrunk the same way.
        p.click(win, 80, TOP + 40, button=1)
        time.sleep(0.3)
        win = p.window()
        check(p.title(win) == "dolvan - " + odd, "a left click plays the scene (%r)"
              % p.title(win))
        frame = settled_shot(p, win, lambda s: s.getpixel((5, 5)) == (0, 255, 0))
        small = area_scaled(frame, 128, 96)
        check(largest_difference(small, expected[odd]) <= 1,
              "the box is the scene's first frame shrunk by area")
        p.key("space")
        time.sleep(0.3)
        win = p.window()
        back = settled_shot(p, win, all_drawn)
        check(p.title(win) == "dolvan - collection" and
              largest_difference(back, shot) == 0, "a key in the scene returns to the chooser")
        # A broken scene says why, and stays in the chooser.
        p.click(win, BOX_W + 80, TOP + 40)
        said = settled_shot(p, win, lambda s: largest_difference(s, back) > 0, timeout=5)
        bottom = lambda s: s.crop((0, 464, 640, 480))  # noqa: E731
        check(p.running() and largest_difference(bottom(said), bottom(back)) > 0 and
              largest_difference(said.crop((0, 16, 640, 464)), back.crop((0, 16, 640, 464)))
              == 0, "a click on a broken scene says why on the bottom row")
        p.click(win, 300, 300, button=3)
        page2 = settled_shot(p, win, lambda s: all_drawn(s, 16) and
                             largest_difference(s.crop((0, 16, 640, 128)),
                                                back.crop((0, 16, 640, 128))) > 0)
        for k, name in enumerate(scenes[16:]):
            got = picture_in(page2, k, expected[name].size)
            check(largest_difference(got, expected[name]) == 0,
                  "page 2, %s: its box holds its thumbnail" % name)
        check(corner(page2, 2) == (0, 0, 0), "page 2 has its two scenes alone")
        p.click(win, BOX_W + 80, TOP + 40)
        time.sleep(0.3)
        win = p.window()
        check(p.title(win) == "dolvan - z11.zip", "page 2's scene plays (%r)" % p.title(win))
        p.close(win)
        time.sleep(0.3)
        win = p.window()
        again = settled_shot(p, win, lambda s: all_drawn(s, 16))
        check(largest_difference(again, page2) == 0,
              "the close button in the scene returns to the chooser's page 2")
        p.key_ends(checks)

        # The cache as the standard has it.
        ok = True
        for name in scenes:
            kind = "fail/dolvan-" if name in broken else "normal"
            folder = os.path.join(cache, "thumbnails", kind) if name not in broken else \
                [os.path.join(cache, "thumbnails", "fail", d)
                 for d in os.listdir(os.path.join(cache, "thumbnails", "fail"))][0]
            path = os.path.join(folder, hashlib.md5(uri_of(shown(name)).encode()).hexdigest() +
                                ".png")
            try:
                info = Image.open(path).info
            except OSError:
                ok = check(False, "%s: kept in %s" % (name, path))
                continue
            ok &= info.get("Thumb::URI") == uri_of(shown(name)) and \
                info.get("Thumb::MTime") == str(int(os.stat(shown(name)).st_mtime))
        check(ok, "each thumbnail kept under the MD5 of its URI with Thumb::URI and MTime")
        mode = os.stat(os.path.join(cache, "thumbnails", "normal")).st_mode & 0o777
        check(mode == 0o700, "the cache's folder is its owner's alone (%o)" % mode)

        # A second start reads the cache: alice's pictures gone, her box still drawn; carol
        # changed (now broken), her box drawn again.
        alice = os.path.join(base, "dolls", "alice")
        os.rename(os.path.join(alice, "pics"), os.path.join(alice, "pics-away"))
        os.remove(os.path.join(base, "carol.zip"))
        shutil.make_archive(os.path.join(base, "carol"), "zip", os.path.join(base, "bob"))
        later = time.time() + 10
        os.utime(os.path.join(base, "carol.zip"), (later, later))
        p = harness.Program(viewer, harness.temp_folder(), display, env=env, args=[base])
        win = p.window()
        shot = settled_shot(p, win, all_drawn)
        got = picture_in(shot, 4, expected["dolls/alice"].size)
        check(largest_difference(got, expected["dolls/alice"]) == 0,
              "the second start takes the kept thumbnail, reading no picture")
        check(corner(shot, 2) == FAILED, "a scene changed since is drawn again (carol broken)")
        # Alice, chosen, stops for her missing picture; the key there returns to the chooser.
        p.click(win, 80, TOP + BOX_H + 40)
        time.sleep(0.5)
        win = p.window()
        stopped = p.screenshot(win)
        check(p.title(win) == "dolvan - alice" and stopped.getpixel((5, 5)) != (0, 255, 0),
              "a chosen scene that cannot load stops with its message (%r)" % p.title(win))
        p.key("space")
        time.sleep(0.3)
        win = p.window()
        check(p.title(win) == "dolvan - collection", "the stop's key returns to the chooser")
        p.key_ends(checks)

        # A folder with no scene at all keeps the not-found stop.
        empty = harness.temp_folder()
        shutil.copy(os.path.join(base, "notes.zip"), empty)
        p = harness.Program(viewer, harness.temp_folder(), display, env=env, args=[empty])
        status, _, err = p.wait(10)
        check(status == 1 and "a folder without a scene file" in err,
              "a folder with no scenes is refused as before (%s, %r)" % (status, err))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
