"""The web page's canvas through what can wipe or hide it, its save control, its messages and
new versions of the site: run by web_page.py with its server (WEB_ONLY=events runs it alone).

The demo's picture, as the canvas holds it, equals the Linux window's after: sizes set by
DevTools and by the page, the browser window's resize, a phone turned and turned back, a lost
and restored context, the page hidden and shown again and back from the back-forward cache;
no canvas size is set after the first frame. "Save picture" by mouse, finger and key gives a
PNG of the canvas named after the scene and leaves the scene running. ?scene= with the scene
file itself, with an archive the page does not read, or outside the page's folder;
a dropped 7z. A folder dropped while the program is still on its way plays once it has come.
A site deployed anew, or edited without a build, shows on the next visit; with the server
gone the kept page plays the demo and a scene it does not keep is said to be offline.
"""
import base64
import io
import json
import os
import shutil
import threading
import time

from PIL import Image

import cdp

REFUSED = ["../", "/etc/", "..%2F", "%2e%2e/", "scenes/../../", "\\etc\\", "/scenes/linked/",
           "javascript:alert(1)", "data:text/html,<b id=x>x</b>", "mailto:x", "blob:x",
           "http://example.com/scene/", "//example.com/scene/", "https://[bad"]
MESSAGE = "Scenes open only from this page's folder or below it"
# Every size set on a canvas, and when, from navigation on.
SIZE_SETS = """
window.sizeSets = [];
for (const kind of [HTMLCanvasElement, OffscreenCanvas]) {
  for (const side of ["width", "height"]) {
    const plain = Object.getOwnPropertyDescriptor(kind.prototype, side);
    Object.defineProperty(kind.prototype, side, { get: plain.get, set(v) {
      window.sizeSets.push(performance.now()); plain.set.call(this, v); } });
  }
}
window.pageShows = [];
addEventListener("pageshow", e => window.pageShows.push(e.persisted));
"""


def canvas_pixels(page):
    """The canvas's own 640x480 pixels, whatever its size on the page."""
    url = page.evaluate("document.getElementById('canvas').toDataURL('image/png')")
    return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")


def holds(page, expected, timeout=10):
    """Whether the canvas comes to hold expected's pixels within timeout. A page still on its
    way (the navigation not yet committed: no canvas to read) is waited for like one whose
    canvas differs."""
    deadline = time.time() + timeout
    while True:
        try:
            if canvas_pixels(page).tobytes() == expected.tobytes():
                return True
        except RuntimeError:
            pass
        if time.time() > deadline:
            return False
        time.sleep(0.1)


def status_text(page, expected, timeout=20):
    try:
        return page.wait("(t => t.includes(%s) && t)(document.getElementById('status')"
                         ".textContent)" % json.dumps(expected), timeout=timeout)
    except TimeoutError:
        return page.evaluate("document.getElementById('status').textContent")


def wiped(page, then):
    """The canvas's pixels cleared as a lost context leaves them, then the script then."""
    page.evaluate("document.getElementById('canvas').dolvanDrawn.getContext('2d').reset(); " +
                  then)


def repaints(w, browser, base, check, demo_linux):
    page = w.open_page(browser, "about:blank")
    page.send("Page.addScriptToEvaluateOnNewDocument", source=SIZE_SETS)
    page.navigate(base + "index.html")
    check(holds(page, demo_linux, 30), "the demo's first frame on the canvas")
    first = page.evaluate("presentTimes[0]")
    late = page.evaluate("sizeSets.filter(t => t > %f).length" % first)
    check(late == 0, "no canvas size is set after the first frame (%d)" % late)
    cases = [
        ("1024x768 by DevTools", lambda: page.device(1024, 768, 1)),
        ("800x600 by DevTools", lambda: page.device(800, 600, 1)),
        ("a phone, portrait", lambda: page.device(390, 844, 3, touch=True)),
        ("the phone turned", lambda: page.send(
            "Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3,
            mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})),
        ("the phone turned back", lambda: page.send(
            "Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
            mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})),
        ("the canvas's width set by the page",
         lambda: page.evaluate("document.getElementById('canvas').width = 640")),
        ("a lost context restored", lambda: wiped(
            page, "document.getElementById('canvas').dolvanDrawn"
                  ".dispatchEvent(new Event('contextrestored'))")),
        ("the page hidden and shown again", lambda: wiped(
            page, "document.dispatchEvent(new Event('visibilitychange'))")),
    ]
    for what, event in cases:
        event()
        check(holds(page, demo_linux), "%s: the canvas shows the whole demo" % what)
    # The browser's own window made smaller and larger again.
    page.send("Emulation.clearDeviceMetricsOverride")
    window = page.send("Browser.getWindowForTarget")["windowId"]
    for width, height in ((700, 500), (1200, 1000)):
        page.send("Browser.setWindowBounds", windowId=window,
                  bounds={"width": width, "height": height, "windowState": "normal"})
        check(holds(page, demo_linux), "the window resized to %dx%d: the whole demo" % (
            width, height))
    # Away and back: from the back-forward cache when the browser kept the page.
    page.navigate(base + "demo/dolvan-files.txt")
    time.sleep(0.5)
    history = page.send("Page.getNavigationHistory")
    page.send("Page.navigateToHistoryEntry",
              entryId=history["entries"][history["currentIndex"] - 1]["id"])
    page.wait("document.readyState === 'complete' && window.pageShows.length")
    kept = page.evaluate("pageShows[pageShows.length - 1]")
    check(holds(page, demo_linux, 30), "back on the page (%s): the whole demo" % (
        "from the back-forward cache" if kept else "loaded again"))
    page.send("Page.close")


def saves(w, browser, base, root, check, demo_linux):
    folder = w.harness.temp_folder()
    page = w.open_page(browser, base + "index.html")
    page.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
    check(holds(page, demo_linux, 30), "the demo before saving")

    def centre():
        box = json.loads(page.evaluate("JSON.stringify(document.getElementById('save')"
                                       ".getBoundingClientRect())"))
        return box["x"] + box["width"] / 2, box["y"] + box["height"] / 2

    def mouse():
        page.mouse("mousePressed", *centre(), button="left")
        page.mouse("mouseReleased", *centre(), button="left")

    def finger():
        page.device(1000, 900, 1, touch=True)
        page.touch("touchStart", *centre())
        page.touch("touchEnd")

    def key():
        page.evaluate("document.getElementById('save').focus()")
        for kind in ("keyDown", "keyUp"):
            page.send("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter",
                      windowsVirtualKeyCode=13, text="\r" if kind == "keyDown" else "")

    for way, press in (("mouse", mouse), ("finger", finger), ("key", key)):
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        press()
        saved = os.path.join(folder, "demo.png")
        try:
            w.harness.wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved), bool)
            picture = Image.open(saved).convert("RGB")
        except (TimeoutError, OSError):
            picture = None
        same = picture is not None and picture.tobytes() == canvas_pixels(page).tobytes()
        check(same and picture.tobytes() == demo_linux.tobytes() and
              page.evaluate("document.body.dataset.exitStatus") is None,
              "Save picture by %s: demo.png is the canvas, the scene goes on (%s)" % (
                  way, os.listdir(folder)))
    page.send("Page.close")


def messages(w, browser, base, root, check, linked_linux):
    page = w.open_page(browser, base + "index.html?scene=scenes/linked/quondata.dk")
    check(w.shows(page, linked_linux), "?scene=FOLDER/quondata.dk plays that folder's scene")
    page.send("Page.close")
    for value in REFUSED:
        page = w.open_page(browser, base + "index.html?scene=" + value.replace("&", "%26"))
        said = status_text(page, MESSAGE)
        markup = page.evaluate("document.querySelectorAll('#status *:not(button), #x').length")
        asked = page.evaluate("performance.getEntriesByType('resource').map(e => e.name)"
                              ".filter(n => n.endsWith('quondata.dk'))")
        check(said.startswith(MESSAGE) and markup == 0 and not asked,
              "?scene=%s: refused in the page's words, nothing fetched (%r)" % (value, said))
        page.send("Page.close")
    seven = w.harness.temp_folder()
    with open(os.path.join(seven, "Summer.7z"), "wb") as out:
        out.write(b"7z\xbc\xaf\x27\x1c" + bytes(32))
    page = w.open_page(browser, base + "index.html")
    page.wait("typeof createDolvan === 'function'")
    page.drop("#drop", [os.path.join(seven, "Summer.7z")])
    said = status_text(page, "Summer.7z is a 7z archive")
    check("zip and lzh" in said, "a dropped 7z is named as an archive the page does not read "
          "(%r)" % said)
    page.send("Page.close")
    page = w.open_page(browser, base + "index.html?scene=scenes/Summer.7z")
    said = status_text(page, "Summer.7z is a 7z archive")
    check("zip and lzh" in said, "?scene=NAME.7z: the same message (%r)" % said)
    page.send("Page.close")


def replace_text(site, name, old, new, later):
    """A file of the site changed in place, its precompressed copies dropped, dated later
    seconds ahead: later than any answer the browser keeps (a server's "not modified" goes by
    whole seconds)."""
    path = os.path.join(site, name)
    text = open(path).read()
    assert old in text, (name, old)
    os.remove(path)
    for ending in (".gz", ".br"):
        if os.path.exists(path + ending):
            os.remove(path + ending)
    open(path, "w").write(text.replace(old, new))
    os.utime(path, (time.time() + later,) * 2)


def updates(w, browser, root, check, demo_linux):
    """A new build of the site, and then an edit without one: each shows on the next visit;
    then the server gone: the last page seen answers, and a scene it does not keep is said to
    be offline."""
    site = w.harness.temp_folder()
    shutil.copytree(w.SITE, site, dirs_exist_ok=True)
    shutil.copytree(os.path.join(root, "scenes", "linked"), os.path.join(site, "linked"))
    server, address = cdp.serve(site, w.QuietHandler)
    page = w.open_page(browser, address + "index.html")
    page.wait("navigator.serviceWorker.controller !== null", timeout=30)
    replace_text(site, "sw.js", 'const VERSION = "', 'const VERSION = "next-', 10)
    replace_text(site, "index.html", "<title>dolvan</title>", "<title>dolvan, next</title>", 10)
    page.navigate(address + "index.html")
    page.wait("document.readyState === 'complete'")
    title = page.evaluate("document.title")
    check(title == "dolvan, next", "a new build of the site shows on the next visit (%r)" % title)
    replaced = page.wait("caches.keys().then(k => k.length === 1 && k[0].startsWith("
                         "'dolvan-next-') && k)", timeout=30)
    check(bool(replaced), "and its worker replaces the kept files (%s)" % replaced)
    replace_text(site, "index.html", "<title>dolvan, next</title>",
                 "<title>dolvan, edited</title>", 20)
    page.navigate(address + "index.html")
    page.wait("document.readyState === 'complete'")
    title = page.evaluate("document.title")
    check(title == "dolvan, edited",
          "a page edited without a build shows on the next visit (%r)" % title)
    server.shutdown()
    server.server_close()  # refused from now on, as a server out of reach
    page.navigate(address + "index.html")
    page.wait("document.readyState === 'complete'")
    title = page.evaluate("document.title")
    check(holds(page, demo_linux, 30) and title == "dolvan, edited",
          "offline, the last page seen answers and plays the demo (%r)" % title)
    page.navigate(address + "index.html?scene=linked/")
    said = status_text(page, "offline")
    check("offline" in said and "not found" not in " ".join(page.console),
          "?scene=FOLDER/ offline: the page says it is offline (%r)" % said)
    page.send("Page.close")


def early_drops(w, base, root, check, linked_linux):
    """A folder dropped while the program is on its way, its script or its code held back by
    the server until the drop has reached the page: the dropped scene plays once the program
    has come. One dropped while the demo's scene file is on its way, held back until the
    dropped scene shows: the demo, coming later, does not take its place. (A fresh browser,
    which has kept none of them.)"""
    for held, until_shown in (("/dolvan.js", False), ("/dolvan.wasm", False),
                              ("/demo/quondata.dk", True)):
        w.QuietHandler.held[held] = threading.Event()
        w.QuietHandler.asked.clear()
        with cdp.Browser() as browser:
            page = w.open_page(browser, base + "index.html")
            asked = w.eventually(lambda: held in w.QuietHandler.asked, bool)
            page.drop("#drop", [os.path.join(root, "scenes", "linked")])
            page.wait("droppedEntries.length > 0")
            time.sleep(0.5)  # the page has read the folder's files
            shown = not until_shown or w.shows(page, linked_linux)
            w.QuietHandler.held.pop(held).set()
            shown = shown and asked and w.shows(page, linked_linux)
            time.sleep(1)
            check(shown and holds(page, linked_linux, timeout=0),
                  "a folder dropped while %s is on its way plays once it has come, and stays"
                  % held[1:])


def run(w, browser, base, root, check, demo_linux, linked_linux):
    early_drops(w, base, root, check, linked_linux)
    repaints(w, browser, base, check, demo_linux)
    saves(w, browser, base, root, check, demo_linux)
    messages(w, browser, base, root, check, linked_linux)
    updates(w, browser, root, check, demo_linux)
