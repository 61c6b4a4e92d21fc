"""The web page in headless Chromium, against the Linux program under Xvfb on the same scenes.

Usage: web_page.py LINUX_BINARY SITE_FOLDER   (SITE_FOLDER: dist/web of scripts/web.sh)

Serves a copy of the site with the test's scenes from 127.0.0.1 and checks: the demo's first
frame equals the Linux window's; a scene by ?scene= equals its Linux frame; a drag moves a
group; a right press turns the set; a key ends with status 0; a missing picture, and a name
that would leave the scene's folder, show the message and end with status 1 (and the server
is never asked for anything outside the folder); a Windows-made folder chosen through the
file input, or dropped on the drop zone, while a scene runs, shows as on Linux, and the page's
walk of a dropped folder reads every batch of every folder. Sound, under the browser's own
autoplay policy: before any press the page makes no audio context, a press on a free
group plays nothing and leaves it asleep, a press on a fixed cel plays the track's tone into
the audio graph and the track's end puts it to sleep again, and a scene that ends, by a key or
by the index report, closes its audio. Prints the first-frame
times of the demo. Then web_phone.py's checks: touch, the page's controls, the canvas's fit
and pointer mapping, refused ?scene= values, tracks after the first frame, offline, a new
version of the site, precompressed serving, Windows-made scenes by listing (WEB_ONLY=phone
runs those alone); and web_events.py's: the canvas through resizes, turns, lost contexts and
hidden pages, the save control, the page's messages, new versions of the site (WEB_ONLY=events).
"""
import http.server
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import cdp  # noqa: E402
import harness  # noqa: E402
import music_press  # noqa: E402
import web_events  # noqa: E402
import web_phone  # noqa: E402

RED = (220, 30, 30)
BLUE = (30, 60, 200)
YELLOW = (240, 220, 20)
GREEN = (0, 255, 0)
ABSENT = harness.ABSENT
SITE = None  # the built site (dist/web), set by main
CANVAS_ELEMENT = "document.getElementById('canvas')"
CANVAS = CANVAS_ELEMENT + ".getBoundingClientRect()"
# Each time the page draws on a canvas, from navigation on: the last one is the frame shown.
PRESENT_TIMES = """
window.presentTimes = [];
for (const kind of [CanvasRenderingContext2D, OffscreenCanvasRenderingContext2D]) {
  const put = kind.prototype.putImageData;
  kind.prototype.putImageData = function (...a) {
    window.presentTimes.push(performance.now());
    return put.apply(this, a);
  };
}
"""
# Every audio context the page makes, and what reaches its output: a recorder put in front of
# the destination passes the sound on and counts its blocks of samples, the loud ones, and
# keeps the last loud block. tapReport() gives each context's state and counts.
AUDIO_TAP = """
window.audioTap = [];
(() => {
  const Original = window.AudioContext || window.webkitAudioContext;
  class Recorded extends Original {
    constructor(...args) {
      super(...args);
      window.audioTap.push({ context: this, blocks: 0, loud: 0, last: [] });
    }
  }
  window.AudioContext = window.webkitAudioContext = Recorded;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const entry = window.audioTap.find(e => e.context === this.context);
    if (!(target instanceof AudioDestinationNode) || this.isTap || !entry)
      return connect.call(this, target, ...rest);
    const recorder = this.context.createScriptProcessor(4096, 2, 2);
    recorder.isTap = true;
    recorder.onaudioprocess = e => {
      entry.blocks++;
      let peak = 0;
      for (let c = 0; c < e.inputBuffer.numberOfChannels; ++c) {
        const samples = e.inputBuffer.getChannelData(c);
        e.outputBuffer.copyToChannel(samples, c);
        for (const v of samples) peak = Math.max(peak, Math.abs(v));
      }
      if (peak > %f) {
        entry.loud++;
        entry.last = Array.from(e.inputBuffer.getChannelData(0));
      }
    };
    connect.call(this, recorder);
    return connect.call(recorder, target, ...rest);
  };
})();
window.tapReport = () => JSON.stringify(window.audioTap.map(e => ({
  state: e.context.state, rate: e.context.sampleRate, blocks: e.blocks, loud: e.loud })));
""" % (music_press.LOUD / 32768)
# What a drop handed to the page's script: "folder NAME" or "file NAME" for each entry.
DROPPED_ENTRIES = """
window.droppedEntries = [];
const entryOf = DataTransferItem.prototype.webkitGetAsEntry;
DataTransferItem.prototype.webkitGetAsEntry = function () {
  const entry = entryOf.call(this);
  if (entry) window.droppedEntries.push((entry.isDirectory ? "folder " : "file ") + entry.name);
  return entry;
};
"""
# The page's folder walk (readEntry) on a made-up tree whose readers give two entries a call,
# as Chromium's give a hundred: every batch of every folder must be read. Gives the paths
# found and the folder that sceneFolder picks from them.
SYNTHETIC_WALK = """
(async () => {
  const file = name => ({ isFile: true, isDirectory: false, name,
                          file: ok => setTimeout(() => ok(new File([name], name)), 0) });
  const folder = (name, children) => ({ isFile: false, isDirectory: true, name,
    createReader() {
      let next = 0;
      return { readEntries(ok) {
        const batch = children.slice(next, next + 2);
        next += 2;
        setTimeout(() => ok(batch), 0);
      } };
    } });
  const tree = folder("Top", [file("a.bmp"), folder("Deep", [folder("Deeper", [
      file("quondata.dk")])]), folder("Doll", [file("b.bmp"), file("c.bmp"),
      file("Quondata.DK")]), file("d.bmp"), file("e.bmp")]);
  const found = [];
  await readEntry(tree, tree.name, found);
  const paths = found.map(([path]) => path);
  return { paths, folder: sceneFolder(paths) };
})()
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    asked = []
    timed = []  # (path, when) of every request, never cleared
    held = {}  # path: an Event that its answer waits for (at most 30 s)

    def log_message(self, *args):
        pass

    def send_head(self):
        QuietHandler.asked.append(self.path)
        QuietHandler.timed.append((self.path, time.time()))
        if self.path in QuietHandler.held:
            QuietHandler.held[self.path].wait(30)
        return super().send_head()


def served_site(site):
    """A temporary folder to serve: the site's files, linked, beside room for test scenes."""
    root = harness.temp_folder()
    for name in os.listdir(site):
        os.symlink(os.path.abspath(os.path.join(site, name)), os.path.join(root, name))
    return root



def serve(root, handler_class=None):
    return cdp.serve(root, handler_class or QuietHandler)


def linux_frame(binary, folder, display):
    """The Linux window's first frame on the scene in folder, once it is drawn and still."""
    run = harness.Program(binary, folder, display)
    try:
        win = run.window()
        last = [None]

        def settled(image):
            same = last[0] is not None and image.tobytes() == last[0].tobytes()
            last[0] = image
            return same and image.getbbox() is not None

        return harness.wait_for(lambda: run.screenshot(win), settled)
    finally:
        run.key("space")
        run.wait(timeout=20)
        run.kill()


def canvas_shot(page):
    """The canvas as the page shows it; None while the page has no canvas (it is still
    loading, or a fresh viewer is replacing the one that ended)."""
    box = json.loads(page.evaluate("JSON.stringify(%s ? %s : null)" % (CANVAS_ELEMENT, CANVAS)))
    if box is None:
        return None
    return page.screenshot(box["x"], box["y"], box["width"], box["height"])


def canvas_point(page, x, y):
    box = json.loads(page.evaluate("JSON.stringify(%s)" % CANVAS))
    return box["x"] + x + 0.5, box["y"] + y + 0.5


def shows(page, expected, timeout=30):
    try:
        harness.wait_for(lambda: canvas_shot(page),
                         lambda im: im is not None and im.tobytes() == expected.tobytes(),
                         timeout=timeout, interval=0.2)
        return True
    except TimeoutError:
        return False


def eventually(produce, condition, timeout=10):
    """The first value of produce() that meets condition, else the last one."""
    try:
        return harness.wait_for(produce, condition, timeout=timeout, interval=0.1)
    except TimeoutError:
        return produce()


def colour_at(page, x, y):
    return canvas_shot(page).getpixel((x, y))


def open_page(browser, url):
    page = browser.page("about:blank")
    for probe in (PRESENT_TIMES, AUDIO_TAP, DROPPED_ENTRIES):
        page.send("Page.addScriptToEvaluateOnNewDocument", source=probe)
    page.navigate(url)
    return page


def drag(page, x0, y0, x1, y1, button="left", steps=10):
    page.mouse("mouseMoved", *canvas_point(page, x0, y0))
    time.sleep(0.1)
    page.mouse("mousePressed", *canvas_point(page, x0, y0), button=button)
    time.sleep(0.1)
    for k in range(1, steps + 1):
        x = x0 + (x1 - x0) * k / steps
        y = y0 + (y1 - y0) * k / steps
        page.mouse("mouseMoved", *canvas_point(page, x, y), button=button)
        time.sleep(0.03)
    time.sleep(0.1)
    page.mouse("mouseReleased", *canvas_point(page, x1, y1), button=button)


def make_linked_scene(folder):
    """Two groups under a prefix and names with a space; cel 3 only in set 1."""
    os.makedirs(os.path.join(folder, "pics"))
    harness.write_bmp(os.path.join(folder, "pics", "red shirt.bmp"), 40, 30, RED)
    harness.write_bmp(os.path.join(folder, "pics", "blue.bmp"), 30, 30, BLUE)
    harness.write_bmp(os.path.join(folder, "pics", "yellow.bmp"), 20, 20, YELLOW)
    harness.write_scene(folder, [
        harness.cel("red shirt", 100, 100, group=1),
        harness.cel("blue", 300, 200, group=2),
        harness.cel("yellow", 0, 0, group=3,
                    sets=[(ABSENT, 0), (500, 50)] + [(ABSENT, 0)] * 8),
    ], image_prefix="pics\\", set_count=2)


def make_sound_scene(folder):
    """A fixed cel (group 1) and a free one (group 2), and one track: a steady 1000 Hz tone."""
    os.makedirs(folder)
    music_press.make_track(os.path.join(folder, "tone.mp3"), "1000")
    harness.write_bmp(os.path.join(folder, "fixed.bmp"), 80, 80, RED)
    harness.write_bmp(os.path.join(folder, "free.bmp"), 80, 80, BLUE)
    harness.write_scene(folder, [harness.cel("fixed", 100, 100, group=1, fix=3),
                                 harness.cel("free", 300, 100, group=2)], tracks=["tone.mp3"])


def audio(page):
    return json.loads(page.evaluate("tapReport()"))


def press(page, x, y, button="left"):
    page.mouse("mouseMoved", *canvas_point(page, x, y))
    time.sleep(0.1)
    page.mouse("mousePressed", *canvas_point(page, x, y), button=button)
    time.sleep(0.1)  # held over a few frames, which poll the buttons
    page.mouse("mouseReleased", *canvas_point(page, x, y), button=button)


def make_windows_scene(folder):
    """As written on Windows: "\\" separators, names in another case than the files, and the
    scene file itself in capitals two folders down."""
    scene = os.path.join(folder, "Outer", "Doll")
    os.makedirs(os.path.join(scene, "PICS", "Sub"))
    harness.write_bmp(os.path.join(scene, "PICS", "Shirt.bmp"), 40, 30, RED)
    harness.write_bmp(os.path.join(scene, "PICS", "Sub", "HAT.bmp"), 20, 20, YELLOW)
    harness.write_scene(scene, [
        harness.cel("shirt", 120, 80, group=1),
        harness.cel("sub\\hat", 400, 300, group=2),
    ], image_prefix="pics\\")
    os.rename(os.path.join(scene, "quondata.dk"), os.path.join(scene, "QUONDATA.DK"))
    return scene


def main():
    binary, site = sys.argv[1], sys.argv[2]
    global SITE
    SITE = site
    harness.require_tools()
    root = served_site(site)
    linked = os.path.join(root, "scenes", "linked")
    make_linked_scene(linked)
    missing = os.path.join(root, "scenes", "missing")
    os.makedirs(missing)
    harness.write_scene(missing, [harness.cel("nothere", 10, 10)])
    leaving = os.path.join(root, "scenes", "leaving")
    os.makedirs(leaving)
    harness.write_bmp(os.path.join(root, "scenes", "outside.bmp"), 10, 10, RED)
    harness.write_scene(leaving, [harness.cel("..\\outside", 10, 10)])
    make_sound_scene(os.path.join(root, "scenes", "sound"))
    overfull = os.path.join(root, "scenes", "overfull")  # 257 cels: the index report, status 6
    os.makedirs(overfull)
    harness.write_bmp(os.path.join(overfull, "c.bmp"), 4, 4, BLUE)
    harness.write_scene(overfull, [harness.cel("c", k % 600, k % 400) for k in range(257)])
    chosen = harness.temp_folder()
    windows_scene = make_windows_scene(chosen)

    checks = harness.Checks()
    passed = [0]

    def check(ok, what):
        passed[0] += 1 if ok else 0
        return checks.check(ok, what)
    server, base = serve(root)
    with harness.Display() as display, cdp.Browser() as browser:
        demo_linux = linux_frame(binary, os.path.join(site, "demo"), display)
        linked_linux = linux_frame(binary, linked, display)
        windows_linux = linux_frame(binary, windows_scene, display)
        if os.environ.get("WEB_ONLY") == "events":
            web_events.run(sys.modules[__name__], browser, base, root, check, demo_linux,
                           linked_linux)
            print("web e2e: %d passed, %d failed" % (passed[0], len(checks.failures)))
            return checks.status()
        if os.environ.get("WEB_ONLY") == "phone":  # the phone, offline and network checks alone
            web_phone.run(sys.modules[__name__], browser, base, root, check, linked_linux,
                          windows_scene, windows_linux, demo_linux)
            print("web e2e: %d passed, %d failed" % (passed[0], len(checks.failures)))
            return checks.status()

        # The demo, several loads: the first frame as on Linux, and when it was drawn.
        times = []
        for _ in range(5):
            page = open_page(browser, base + "index.html")
            ok = shows(page, demo_linux)
            if not ok:
                canvas_shot(page).save(os.path.join(root, "..", "web-demo.png"))
                break
            times.append(page.evaluate("presentTimes[presentTimes.length - 1]"))
            page.send("Page.close")
        check(len(times) == 5, "the demo's first frame equals the Linux window's")
        if times:
            print("first frame: median %.0f ms of %d loads (%s)" % (
                statistics.median(times), len(times), ", ".join("%.0f" % t for t in times)))

        page = open_page(browser, base + "index.html?scene=scenes/linked/")
        check(shows(page, linked_linux), "a ?scene= scene equals its Linux frame")
        check(page.evaluate("document.title") == "dolvan", "the page keeps its title")
        drag(page, 110, 110, 210, 160)
        moved = eventually(lambda: colour_at(page, 215, 165), lambda c: c == RED) == RED
        check(moved and colour_at(page, 105, 105) == GREEN and colour_at(page, 305, 205) == BLUE,
              "a drag moves its group alone")
        press(page, 600, 400, button="right")
        turned = eventually(lambda: colour_at(page, 505, 55), lambda c: c != GREEN)
        check(turned == YELLOW, "a right press turns to the next set")
        check(page.evaluate("document.body.dataset.exitStatus") is None, "still running")
        page.key("a")
        status = page.wait("document.body.dataset.exitStatus", timeout=20)
        check(status == "0", "a key ends with status 0 (got %r)" % status)
        check("ended" in page.evaluate("document.getElementById('status').textContent"),
              "the page says the scene has ended")
        page.send("Page.close")

        for folder, name in (("missing", "nothere.bmp"), ("leaving", "..\\outside.bmp")):
            QuietHandler.asked.clear()
            page = open_page(browser, base + "index.html?scene=scenes/%s/" % folder)
            message = name + " - file not found"
            said = True
            try:
                # evaluate() takes in the console messages that came meanwhile.
                harness.wait_for(lambda: (page.evaluate("1"), list(page.console))[1],
                                 lambda texts: any(message in t for t in texts), timeout=20)
            except TimeoutError:
                said = False
            check(said and canvas_shot(page).getbbox() is not None,
                  "%s: the message on the canvas and the console" % folder)
            check(page.evaluate("document.body.dataset.exitStatus") is None,
                  "%s: the message waits for a key" % folder)
            page.key("x")
            status = page.wait("document.body.dataset.exitStatus", timeout=20)
            check(status == "1", "%s: then status 1 (got %r)" % (folder, status))
            check(all(p.startswith("/scenes/%s/" % folder) or "/scenes/" not in p
                      for p in QuietHandler.asked),
                  "%s: only the scene's folder is asked for (%s)" % (folder, QuietHandler.asked))
            page.send("Page.close")

        # A folder chosen while the demo runs: the demo ends unseen, the chosen scene shows.
        page = open_page(browser, base + "index.html")
        shows(page, demo_linux)
        page.set_files("input[type=file]", [os.path.join(chosen, "Outer")])
        check(shows(page, windows_linux), "a chosen Windows-made folder shows as on Linux")
        check(page.evaluate("document.body.dataset.exitStatus") is None,
              "the ended demo leaves no exit status")
        page.key("q")
        check(page.wait("document.body.dataset.exitStatus", timeout=20) == "0",
              "the chosen scene ends with status 0")
        page.send("Page.close")

        # The same folder dropped while the demo runs, its audio let start by a press.
        page = open_page(browser, base + "index.html")
        shows(page, demo_linux)
        press(page, 630, 470, button="right")
        eventually(lambda: page.evaluate("current.module.soundAllowed === true"), bool)
        page.drop("#drop", [os.path.join(chosen, "Outer")])
        check(shows(page, windows_linux), "a dropped Windows-made folder shows as on Linux")
        dropped = page.evaluate("droppedEntries")
        check(dropped == ["folder Outer"], "the drop gave the page a folder (%s)" % dropped)
        states = [a["state"] for a in audio(page)]
        press(page, 630, 470, button="right")
        time.sleep(0.5)
        pressed = [a["state"] for a in audio(page)]
        check(states == ["closed"] and pressed == ["closed", "suspended"],
              "the demo's audio is closed and the dropped scene makes its own at a press "
              "(%s, then %s)" % (states, pressed))
        check(page.evaluate("document.body.dataset.exitStatus") is None,
              "the demo ended by the drop leaves no exit status")
        walk = page.evaluate(SYNTHETIC_WALK)
        expected = ["Top/a.bmp", "Top/Deep/Deeper/quondata.dk", "Top/Doll/b.bmp",
                    "Top/Doll/c.bmp", "Top/Doll/Quondata.DK", "Top/d.bmp", "Top/e.bmp"]
        check(sorted(walk["paths"]) == sorted(expected) and walk["folder"] == "Top/Doll",
              "the folder walk reads every batch and picks the shallowest scene file (%s)" % walk)
        page.send("Page.close")

        # Sound under the browser's autoplay policy: nothing plays before the first press.
        page = open_page(browser, base + "index.html?scene=scenes/sound/")
        eventually(lambda: colour_at(page, 140, 140), lambda c: c == RED)
        time.sleep(1)
        before = audio(page)
        check(before == [], "before any press the page makes no audio context (%s)" % before)
        press(page, 340, 140)
        time.sleep(1.5)
        free = audio(page)
        check(len(free) == 1 and free[0]["state"] == "suspended" and free[0]["loud"] == 0,
              "a press on a free group plays nothing and leaves the audio asleep (%s)" % free)
        press(page, 140, 140)
        heard = eventually(lambda: audio(page), lambda a: a and a[0]["loud"] >= 3)
        samples = page.evaluate("audioTap.length ? audioTap[0].last : []") or []
        if heard and samples:  # no samples, no pitch: the check fails and the others go on
            tone = music_press.pitch(samples) * heard[0]["rate"] / music_press.RATE
            check(heard[0]["loud"] >= 3 and abs(tone - 1000) < 100,
                  "a press on a fixed cel plays the track's 1000 Hz tone (%.0f Hz, %s)"
                  % (tone, heard))
        else:
            check(False, "a press on a fixed cel plays the track's 1000 Hz tone (no sound "
                  "arrived: %s)" % heard)
        # The 8 s track over, the audio sleeps again: no samples are computed for silence.
        slept = eventually(lambda: audio(page), lambda a: a and a[0]["state"] == "suspended",
                           timeout=20)
        blocks = slept[0]["blocks"] if slept else None
        time.sleep(1)
        check(slept and slept[0]["state"] == "suspended" and audio(page)[0]["blocks"] == blocks,
              "the track's end puts the audio to sleep (%s)" % slept)
        page.key("q")
        page.wait("document.body.dataset.exitStatus", timeout=20)
        ended = audio(page)
        check([a["state"] for a in ended] == ["closed"], "the ended scene closes its audio")
        page.send("Page.close")

        # The fatal index report exits without SDL's shutdown: the page still closes the audio,
        # which a later press would otherwise start, pulling samples from the ended program.
        page = open_page(browser, base + "index.html?scene=scenes/overfull/")
        status = page.wait("document.body && document.body.dataset.exitStatus", timeout=30)
        press(page, 300, 300)
        time.sleep(1)
        ended = audio(page)
        check(status == "6" and all((a["state"], a["blocks"]) == ("closed", 0) for a in ended),
              "a scene ended by the index report closes its audio (status %r, %s)"
              % (status, ended))
        web_phone.run(sys.modules[__name__], browser, base, root, check, linked_linux,
                      windows_scene, windows_linux, demo_linux)
        web_events.run(sys.modules[__name__], browser, base, root, check, demo_linux,
                       linked_linux)
    server.shutdown()
    print("web e2e: %d passed, %d failed" % (passed[0], len(checks.failures)))
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
