"""The web page on phones, offline and over the network: run by web_page.py with its server.

Touch (one finger is the left button, a tap is a click), the page's next-set and end
controls, the canvas's fit and its pointer mapping at 0.6x, 1x and 2x on pixel ratios 1 to 3,
the demo after a refused ?scene=, the offline reload, tracks only after the first frame and
the demo's pictures in one answer (its pack), a listed folder's other files never fetched, and Windows-made scenes by ?scene= through a listing file and through the server's listing.
"""
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import cdp  # noqa: E402
import make_listing  # noqa: E402


def finger_drag(page, w, points):
    (x0, y0), rest = points[0], points[1:]
    page.touch("touchStart", *w.canvas_point(page, x0, y0))
    time.sleep(0.1)
    for x, y in rest:
        page.touch("touchMove", *w.canvas_point(page, x, y))
        time.sleep(0.03)
    time.sleep(0.1)
    page.touch("touchEnd")


def line(x0, y0, x1, y1, steps=10):
    return [(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps) for k in range(steps + 1)]


def scaled_point(page, x, y):
    """CSS point of page pixel (x, y) at the canvas's present scale, a quarter pixel in."""
    box = json.loads(page.evaluate("JSON.stringify(%s)" % "document.getElementById('canvas')"
                                   ".getBoundingClientRect()"))
    s = box["width"] / 640
    return box["x"] + (x + 0.25) * s, box["y"] + (y + 0.25) * s, s


def colour_scaled(page, w, x, y):
    shot = w.canvas_shot(page)  # in device pixels
    s = shot.width / 640
    return shot.getpixel((int((x + 0.5) * s), int((y + 0.5) * s)))


def drag_scaled(page, x0, y0, x1, y1, finger):
    for k, (x, y) in enumerate(line(x0, y0, x1, y1)):
        cx, cy, _ = scaled_point(page, x, y)
        if finger:
            page.touch("touchStart" if k == 0 else "touchMove", cx, cy)
        else:
            page.mouse("mouseMoved", cx, cy, button="left" if k else "none")
            if k == 0:
                time.sleep(0.1)
                page.mouse("mousePressed", cx, cy, button="left")
        time.sleep(0.1 if k == 0 else 0.03)
    time.sleep(0.1)
    if finger:
        page.touch("touchEnd")
    else:
        page.mouse("mouseReleased", cx, cy, button="left")


def zip_folder(folder, archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        for top, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(top, name)
                out.write(path, os.path.relpath(path, os.path.dirname(folder)))


def archives(w, browser, base, root, check, linked_linux, windows_scene, windows_linux):
    """Archives: chosen, dropped, in a chosen folder, and by ?scene= from the site."""
    zip_folder(os.path.join(root, "scenes", "linked"), os.path.join(root, "scenes", "linked.zip"))
    held = w.harness.temp_folder()
    lzh = os.path.join(held, "windows.lzh")
    subprocess.run(["lha", "aq", lzh, os.path.basename(windows_scene)],
                   cwd=os.path.dirname(windows_scene), check=True, stdout=subprocess.DEVNULL)
    inside = os.path.join(held, "Holder")
    os.makedirs(inside)
    shutil.copy(os.path.join(root, "scenes", "linked.zip"), inside)
    ways = [("chosen", "#archive", os.path.join(root, "scenes", "linked.zip"), linked_linux),
            ("dropped", "#drop", lzh, windows_linux),
            ("in a chosen folder", "#folder", inside, linked_linux)]
    for way, selector, path, expected in ways:
        page = w.open_page(browser, base + "index.html")
        page.wait("typeof createDolvan === 'function'")
        (page.drop if selector == "#drop" else page.set_files)(selector, [path])
        check(w.shows(page, expected), "an archive %s (%s) shows as its folder on Linux" % (
            way, os.path.basename(path)))
        page.send("Page.close")
    page = w.open_page(browser, base + "index.html?scene=scenes/linked.zip")
    check(w.shows(page, linked_linux), "?scene=NAME.zip plays the archive from the site")
    page.key("q")
    check(page.wait("document.body.dataset.exitStatus", timeout=20) == "0",
          "the archive's scene ends with status 0")
    page.send("Page.close")
    page = w.open_page(browser, base + "index.html?scene=scenes/nothere.zip")
    status = page.wait("document.body.dataset.exitStatus", timeout=30)
    said = " ".join(page.console)
    check(status not in (None, "0") and "nothere.zip" in said,
          "an archive the site lacks: the program says so (status %r, %r)" % (status, said))
    page.send("Page.close")


def run(w, browser, base, root, check, linked_linux, windows_scene, windows_linux, demo_linux):
    archives(w, browser, base, root, check, linked_linux, windows_scene, windows_linux)
    # Windows-made scenes on the site: one with its listing file, one that only the server's
    # own listing describes.
    for name, listed in (("win-listed", True), ("win-served", False)):
        shutil.copytree(windows_scene, os.path.join(root, "scenes", name))
        if listed:
            make_listing.write_listing(os.path.join(root, "scenes", name))

    # A mouse drag, then the same drag with a finger: the same pixels.
    page = w.open_page(browser, base + "index.html?scene=scenes/linked/")
    w.shows(page, linked_linux)
    w.drag(page, 110, 110, 210, 160)
    mouse_moved = w.eventually(lambda: w.canvas_shot(page),
                               lambda im: im.getpixel((215, 165)) == w.RED)
    page.send("Page.close")
    page = w.open_page(browser, "about:blank")
    page.device(1000, 900, 1, touch=True)
    page.navigate(base + "index.html?scene=scenes/linked/")
    w.shows(page, linked_linux)
    finger_drag(page, w, line(110, 110, 210, 160))
    check(w.eventually(lambda: w.canvas_shot(page),
                       lambda im: im.tobytes() == mouse_moved.tobytes()).tobytes() ==
          mouse_moved.tobytes(), "a finger drag moves the group as a mouse drag does")
    how = page.evaluate("document.getElementById('how').innerText")
    check("finger" in how, "the help text speaks of a finger on a touch screen (%r)" % how)
    page.evaluate("document.getElementById('next-set').click()")
    turned = w.eventually(lambda: w.colour_at(page, 505, 55), lambda c: c == w.YELLOW)
    check(turned == w.YELLOW, "the next-set control turns to the next set")
    page.evaluate("document.getElementById('next-set').focus()")
    for kind in ("keyDown", "keyUp"):  # Enter on the focused control
        page.send("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                  windowsVirtualKeyCode=13, text="\r" if kind == "keyDown" else "")
    back = w.eventually(lambda: w.colour_at(page, 505, 55), lambda c: c == w.GREEN)
    check(back == w.GREEN and page.evaluate("document.body.dataset.exitStatus") is None,
          "Enter on the next-set control turns the set and does not end the scene")
    page.evaluate("document.getElementById('end-scene').click()")
    status = page.wait("document.body.dataset.exitStatus", timeout=20)
    check(status == "0", "the end control ends with status 0 (got %r)" % status)
    page.send("Page.close")

    # A tap on a fixed cel starts the music.
    page = w.open_page(browser, base + "index.html?scene=scenes/sound/")
    page.device(1000, 900, 1, touch=True)
    w.eventually(lambda: w.colour_at(page, 140, 140), lambda c: c == w.RED)
    finger_drag(page, w, [(140, 140)])
    heard = w.eventually(lambda: w.audio(page), lambda a: a and a[0]["loud"] >= 3)
    check(heard and heard[0]["loud"] >= 3, "a tap on a fixed cel plays its track (%s)" % heard)
    page.send("Page.close")

    # Phones: the canvas fits with no sideways scroll and the doll whole.
    for width, height, ratio in ((390, 844, 3), (320, 640, 2)):
        page = w.open_page(browser, "about:blank")
        page.device(width, height, ratio, touch=True)
        page.navigate(base + "index.html")
        page.wait("!!document.getElementById('canvas')")
        fit = json.loads(page.wait("""(() => { const b = document.getElementById('canvas')
            .getBoundingClientRect(); return b.width && JSON.stringify({left: b.x,
            right: b.right, scroll: document.documentElement.scrollWidth,
            inner: innerWidth}); })()"""))
        check(fit["scroll"] <= fit["inner"] and fit["left"] >= 0 and
              fit["right"] <= fit["inner"],
              "%dx%d: the canvas fits, no sideways scroll (%s)" % (width, height, fit))
        page.send("Page.close")

    # The pointer maps to page pixels at every scale: a press just outside the shirt's top left
    # corner takes nothing, one on the corner pixel drags it.
    for scale, ratio, finger in ((0.6, 1, True), (0.6, 2, False), (1, 2, True), (2, 3, True),
                                 (2, 1, False)):
        width = int(640 * scale) + (16 if 640 * scale + 16 <= 700 else 64)
        page = w.open_page(browser, "about:blank")
        page.device(width, int(480 * scale) + 800, ratio, touch=finger)  # no scroll bar
        page.navigate(base + "index.html?scene=scenes/linked/")
        w.eventually(lambda: w.canvas_shot(page) and colour_scaled(page, w, 120, 115),
                     lambda c: c == w.RED)
        got = round(scaled_point(page, 0, 0)[2], 3)
        drag_scaled(page, 99, 99, 149, 149, finger)
        time.sleep(0.3)
        stayed = colour_scaled(page, w, 120, 115)
        drag_scaled(page, 100, 100, 200, 150, finger)
        moved = w.eventually(lambda: colour_scaled(page, w, 220, 165), lambda c: c == w.RED)
        check(got == scale and stayed == w.RED and moved == w.RED and
              colour_scaled(page, w, 120, 115) == w.GREEN,
              "%sx at pixel ratio %d (%s): presses map to page pixels (%s %s %s)" % (
                  scale, ratio, "finger" if finger else "mouse", got, stayed, moved))
        page.send("Page.close")

    # After a refused ?scene= value (web_events.py tries them all) the demo is a press away.
    page = w.open_page(browser, base + "index.html?scene=javascript:alert(1)")
    page.wait("document.querySelector('#status button') !== null")
    page.evaluate("document.querySelector('#status button').click()")
    check(w.shows(page, demo_linux), "after a refusal the demo plays")
    page.send("Page.close")

    # Tracks only after the first frame, and then in the background.
    # (the service worker that earlier visits installed would answer instead of the server)
    page = w.open_page(browser, "about:blank")
    start = time.time()
    page.send("Network.enable")
    page.send("Network.setBypassServiceWorker", bypass=True)
    page.send("Network.setCacheDisabled", cacheDisabled=True)
    page.navigate(base + "index.html")
    w.shows(page, demo_linux)
    first = page.evaluate("performance.timeOrigin + presentTimes[presentTimes.length - 1]")
    time.sleep(2)
    tracks = [t for path, t in w.QuietHandler.timed if path.endswith(".mp3") and t >= start]
    check(len(tracks) == 3 and min(tracks) * 1000 > first,
          "the tracks are fetched after the first frame (%d, %s ms after)" % (
              len(tracks), [round(t * 1000 - first) for t in tracks]))
    asked = [path for path, t in w.QuietHandler.timed if t >= start]
    alone = [path for path in asked if path.lower().endswith(".bmp")]
    check(not alone and asked.count("/demo/dolvan-pack.bin") == 1,
          "the demo's pictures come in one answer, its pack (%d asked for alone)" % len(alone))

    # A listed folder that holds much more than the scene: after the first frame only its track
    # is fetched (the browser's own record of requests), the other files never, and the track
    # plays at a press as before.
    folder = os.path.join(root, "scenes", "crowded")
    w.make_sound_scene(folder)
    unrelated = ["spare.mp3", "notes.txt", "unused.bmp", "old/TONE.MP3", "old/fixed.bmp"] + [
        "more/file%03d.dat" % k for k in range(60)]
    for name in unrelated:
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"x" * 100)
    make_listing.write_listing(folder)
    listed = w.open_page(browser, "about:blank")
    listed.send("Network.enable")
    listed.events = []
    listed.navigate(base + "index.html?scene=scenes/crowded/")
    w.eventually(lambda: w.colour_at(listed, 140, 140), lambda c: c == w.RED)
    time.sleep(2)
    listed.evaluate("1")  # takes in the events that came while the test slept
    asked = [urllib.parse.unquote(urllib.parse.urlsplit(e["params"]["request"]["url"]).path)
             for e in listed.events if e["method"] == "Network.requestWillBeSent"]
    crowded = [path[len("/scenes/crowded/"):] for path in asked
               if path.startswith("/scenes/crowded/")]
    fetched = [name for name in unrelated if name in crowded]
    check(not fetched and crowded.count("tone.mp3") == 1,
          "a listed folder: its track fetched after the first frame, none of %d other files "
          "(%s; tone.mp3 %d times)" % (len(unrelated), fetched, crowded.count("tone.mp3")))
    w.press(listed, 140, 140)
    heard = w.eventually(lambda: w.audio(listed), lambda a: a and a[0]["loud"] >= 3)
    check(heard and heard[0]["loud"] >= 3, "the listed folder's track plays at a press (%s)" %
          heard)
    listed.send("Page.close")

    # Offline: the service worker keeps the page, the program and the demo.
    page.send("Network.setBypassServiceWorker", bypass=False)
    page.send("Network.setCacheDisabled", cacheDisabled=False)
    page.navigate(base + "index.html")
    page.wait("navigator.serviceWorker.controller !== null", timeout=30)
    page.network(offline=True)
    page.navigate(base + "index.html")
    check(w.shows(page, demo_linux), "offline, a reload still plays the demo")
    page.network(offline=False)
    page.send("Page.close")

    # The precompressed files, served in their place as static servers do, give the same demo.
    server, address = cdp.serve(root, cdp.Precompressed)
    page = w.open_page(browser, address + "index.html")
    check(w.shows(page, demo_linux) and "br" in cdp.Precompressed.coded,
          "served precompressed (%s), the demo shows as on Linux" % sorted(
              set(cdp.Precompressed.coded)))
    page.send("Page.close")
    server.shutdown()

    for name in ("win-listed", "win-served"):
        page = w.open_page(browser, base + "index.html?scene=scenes/%s/" % name)
        check(w.shows(page, windows_linux),
              "%s: a Windows-made scene opens by ?scene= as on Linux" % name)
        page.send("Page.close")

    # A server that lists no folders, and no listing file: names are fetched as written.
    class NoListing(w.QuietHandler):
        def list_directory(self, path):
            self.send_error(404)

    server, address = cdp.serve(root, NoListing)
    page = w.open_page(browser, address + "index.html?scene=scenes/linked/")
    check(w.shows(page, linked_linux), "without any listing, exact names open as before")
    page.send("Page.close")
    page = w.open_page(browser, address + "index.html?scene=scenes/win-served/")
    said = w.eventually(lambda: (page.evaluate("1"), list(page.console))[1],
                        lambda texts: any("quondata.dk - file not found" in t for t in texts))
    check(any("quondata.dk - file not found" in t for t in said),
          "without any listing, a name in another case is not found")
    page.send("Page.close")
    server.shutdown()
