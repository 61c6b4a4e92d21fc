"""Scenes whose names are not ASCII run in the web page as on Linux: each scene of the names
fixtures given by ?scene= shows to the pixel what the Linux window shows for its ASCII twin,
its files fetched under the scene file's own bytes or under their UTF-8 names (from a server
that lists no folder too, the pictures then asked for side by side under both forms); a
folder in another letter case, dropped on the page, shows the same, and so do the scene's lzh
archives with names in code page 932 or 1252 and its zip without the UTF-8 flag, by ?scene=
and by the archive picker. A missing picture named in Shift_JIS or code page 1252 is told on
the canvas in its own letters, as on the Linux window. The test's server maps an address's
bytes to the same bytes of a file name, as a web server on Linux does.

Usage: names_page.py LINUX_DOLVAN SITE (dist/web)."""
import os
import shutil
import sys
import threading
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "fixtures", "names"))
import cdp  # noqa: E402
import harness  # noqa: E402
import make_names  # noqa: E402
import web_page  # noqa: E402
import window_text  # noqa: E402


class BytesHandler(web_page.QuietHandler):
    """Percent-escapes name the bytes of a file, whatever their encoding. While a scene folder
    is gated, it has no directory listing and each of its pictures that exists is held back
    until all of them have been asked for (or 5 s have passed, which `waited` records): only
    pictures fetched side by side all come without that wait."""
    gate = {"folder": None, "count": 0, "asked": 0, "waited": False}
    turn = threading.Condition()

    def translate_path(self, path):
        path = urllib.parse.urlsplit(path).path
        relative = urllib.parse.unquote_to_bytes(path).lstrip(b"/")
        return os.fsdecode(os.path.join(os.fsencode(self.directory), relative))

    withheld = set()  # paths answered 404, as if the site lacked them

    def send_head(self):
        path = urllib.parse.unquote_to_bytes(urllib.parse.urlsplit(self.path).path)
        if path in BytesHandler.withheld:
            self.send_error(404)
            return None
        gate = BytesHandler.gate
        if (self.command == "GET" and gate["folder"] and path.endswith(b".bmp") and
                path.startswith(b"/scenes/%s/" % gate["folder"]) and
                os.path.isfile(self.translate_path(self.path))):
            with BytesHandler.turn:
                gate["asked"] += 1
                BytesHandler.turn.notify_all()
                if not BytesHandler.turn.wait_for(lambda: gate["asked"] >= gate["count"], 5):
                    gate["waited"] = True
        return super().send_head()

    def list_directory(self, path):
        gate = BytesHandler.gate["folder"]
        if gate and os.fsencode(path).rstrip(b"/").endswith(b"/" + gate):
            self.send_error(404)
            return None
        return super().list_directory(path)


def on_running_demo(browser, base, give):
    """The demo's page given a scene by give(page) once it shows, as a visitor gives one."""
    page = web_page.open_page(browser, base + "index.html")
    page.wait("window.presentTimes && presentTimes.length > 0")
    give(page)
    return page


def main():
    binary, site = sys.argv[1], sys.argv[2]
    harness.require_tools()
    root = web_page.served_site(site)
    scenes = os.path.join(root, "scenes")
    track = os.path.join(site, "demo", "music", "polka.mp3")
    make_names.main(scenes, track)
    checks = harness.Checks()
    server, base = web_page.serve(root, BytesHandler)
    # Over the network names are not found in another case: there is no listing to look in.
    fetched = sorted(f for f in os.listdir(scenes)
                     if f not in ("twin", "archives") and not f.endswith("_case"))
    with harness.Display() as display, cdp.Browser() as browser:
        want = web_page.linux_frame(binary, os.path.join(scenes, "twin"), display)
        for folder in fetched:
            page = web_page.open_page(browser, base + "index.html?scene=scenes/%s/" % folder)
            checks.check(web_page.shows(page, want), "%s: fetched, shows as its twin on Linux"
                         % folder)
            page.send("Page.close")
        # Archives as Windows archivers wrote them: an lzh's names in code page 932 or 1252
        # (which the lzh does not mark), a zip's without the UTF-8 flag, by ?scene= and chosen
        # with the archive picker on the running demo.
        archives = os.path.join(scenes, "archives")
        make_names.lzh(os.path.join(scenes, "cp1252_bytes"), os.path.join(archives, "cp1252.lzh"))
        for name in ("cp932.lzh", "cp1252.lzh", "cp932.zip"):
            page = web_page.open_page(browser, base + "index.html?scene=scenes/archives/" + name)
            checks.check(web_page.shows(page, want), "%s: by ?scene=, shows as its twin on Linux"
                         % name)
            page.send("Page.close")
            path = os.path.join(archives, name)
            page = on_running_demo(browser, base, lambda p: p.set_files("#archive", [path]))
            checks.check(web_page.shows(page, want), "%s: chosen, shows as its twin on Linux"
                         % name)
            page.send("Page.close")
        # A Windows scene unpacked under UTF-8 names on a server that lists no folder: both
        # forms of each picture's name are asked for as soon as the scene file is read, so no
        # picture waits on another. (Copies, at addresses the browser has not seen.)
        for original in ("cp932_utf8", "cp1252_utf8"):
            folder = original + "_unlisted"
            shutil.copytree(os.path.join(scenes, original), os.path.join(scenes, folder))
            BytesHandler.gate.update(folder=folder.encode(), count=4, asked=0, waited=False)
            page = web_page.open_page(browser, base + "index.html?scene=scenes/%s/" % folder)
            shown = web_page.shows(page, want)
            page.send("Page.close")
            gate = dict(BytesHandler.gate)
            BytesHandler.gate["folder"] = None
            checks.check(shown and gate["asked"] == 4 and not gate["waited"],
                         "%s: the pictures' UTF-8 names fetched side by side (%s)"
                         % (folder, gate))
        for folder in ("cp932_case", "cp1252_case"):
            path = os.path.join(scenes, folder)
            page = on_running_demo(browser, base, lambda p: p.drop("#drop", [path]))
            checks.check(web_page.shows(page, want), "%s: dropped, shows as its twin on Linux"
                         % folder)
            page.send("Page.close")
        # The not-found message in the names' own letters (the wide glyphs over two cells).
        told = {}
        for what, prefix, name, _ in window_text.CASES[:2]:
            folder = "missing_" + what.replace(" ", "_")
            os.makedirs(os.path.join(scenes, folder))
            window_text.write_scene(os.path.join(scenes, folder), prefix, name)
            want = web_page.linux_frame(binary, os.path.join(scenes, folder), display)
            page = web_page.open_page(browser, base + "index.html?scene=scenes/%s/" % folder)
            checks.check(web_page.shows(page, want),
                         "%s: the missing picture told on the canvas as on Linux" % what)
            page.send("Page.close")
            told[what] = want
    # The wide glyphs are fetched apart from the program: when they cannot be had, the message
    # still comes (its wide letters as boxes) and a key still ends it. (A fresh browser, which
    # has not kept them.)
    BytesHandler.withheld.add(b"/dolvan-glyphs.bin")
    with cdp.Browser() as browser:
        page = web_page.open_page(browser, base + "index.html?scene=scenes/missing_Shift_JIS/")
        shot = web_page.eventually(lambda: web_page.canvas_shot(page),
                                   lambda im: im is not None and im.getbbox() is not None)
        boxes = shot is not None and shot.getbbox() is not None and \
            shot.tobytes() != told["Shift_JIS"].tobytes()
        page.key("a")
        status = web_page.eventually(lambda: page.evaluate("document.body.dataset.exitStatus"),
                                     lambda status: status is not None)
        checks.check(boxes and status == "1", "Shift_JIS, without the wide glyphs: the message "
                     "told with boxes, and a key ends it (status %r)" % status)
    server.shutdown()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
