"""Scenes whose names are not ASCII run in the web page as on Linux: each scene of the names
fixtures given by ?scene= shows to the pixel what the Linux window shows for its ASCII twin,
its files fetched under the scene file's own bytes or under their UTF-8 names; and a folder in
another letter case, dropped on the page, shows the same. The test's server maps an address's
bytes to the same bytes of a file name, as a web server on Linux does.

Usage: names_page.py LINUX_DOLVAN SITE (dist/web)."""
import os
import sys
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "fixtures", "names"))
import cdp  # noqa: E402
import harness  # noqa: E402
import make_names  # noqa: E402
import web_page  # noqa: E402


class BytesHandler(web_page.QuietHandler):
    """Percent-escapes name the bytes of a file, whatever their encoding."""

    def translate_path(self, path):
        path = urllib.parse.urlsplit(path).path
        relative = urllib.parse.unquote_to_bytes(path).lstrip(b"/")
        return os.fsdecode(os.path.join(os.fsencode(self.directory), relative))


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
        for folder in ("cp932_case", "cp1252_case"):
            page = web_page.open_page(browser, base + "index.html")
            page.drop("#drop", [os.path.join(scenes, folder)])
            checks.check(web_page.shows(page, want), "%s: dropped, shows as its twin on Linux"
                         % folder)
            page.send("Page.close")
    server.shutdown()
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
