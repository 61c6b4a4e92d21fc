"""CPU of headless Chromium's processes while the demo's skirt is dragged in the web page
(or while the page is left alone), for one or more built sites, side by side: each site in
turn, several runs interleaved.

    /usr/bin/python3 bench/web_drag_cpu.py drag|hover|idle RUNS SITE [SITE...]
    /usr/bin/python3 bench/web_drag_cpu.py drag 5 /tmp/before/dist/web dist/web

Each run opens the site's page in a fresh browser, waits for the demo's first frame, then
moves the pointer with the left button held for 10 s (a motion every 10 ms, the path that
bench/viewer_cpu.py drags on; hover: the same motions with no button, which move nothing;
idle: no input) and counts the user and system ticks of the
renderer processes and of the whole browser over that time. Prints, per site, the medians with their
spread (lowest to highest) as percentages of one core.
"""
import functools
import http.server
import json
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import cdp  # noqa: E402


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(root):
    handler = functools.partial(Quiet, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/index.html" % server.server_address[1]


def descendants(pid):
    """pid and every process below it, with whether each is a renderer."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = open("/proc/%s/stat" % entry).read().rsplit(")", 1)[1].split()
                children.setdefault(int(stat[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        try:
            renderer = b"--type=renderer" in open("/proc/%d/cmdline" % p, "rb").read()
        except OSError:
            continue
        found.append((p, renderer))
        todo += children.get(p, [])
    return found


def ticks(pid):
    try:
        fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except OSError:
        return 0


def usage(browser_pid):
    renderer = total = 0
    for p, is_renderer in descendants(browser_pid):
        t = ticks(p)
        total += t
        renderer += t if is_renderer else 0
    return renderer, total


def one_run(site, mode):
    server, url = serve(site)
    try:
        with cdp.Browser() as browser:
            page = browser.page(url)
            page.wait("document.getElementById('canvas') && "
                      "document.getElementById('canvas').width == 640")
            time.sleep(3)  # the demo's pictures and first frames
            box = json.loads(page.evaluate("JSON.stringify(document.getElementById('canvas')"
                                           ".getBoundingClientRect())"))

            def at(x, y):
                return box["x"] + x + 0.5, box["y"] + y + 0.5

            page.mouse("mouseMoved", *at(320, 260))
            time.sleep(0.2)
            button = "left" if mode == "drag" else "none"
            if mode == "drag":
                page.mouse("mousePressed", *at(320, 260), button=button)
            hz = os.sysconf("SC_CLK_TCK")
            before, start = usage(browser.proc.pid), time.time()
            k = 0
            while time.time() - start < 10:
                k += 1
                if mode != "idle":
                    page.mouse("mouseMoved", *at(280 + k % 80, 240 + k % 40), button=button)
                time.sleep(0.01)
            after, span = usage(browser.proc.pid), time.time() - start
            if mode == "drag":
                page.mouse("mouseReleased", *at(280 + k % 80, 240 + k % 40), button=button)
            return [100.0 * (a - b) / hz / span for a, b in zip(after, before)]
    finally:
        server.shutdown()


def main(mode, runs, *sites):
    results = {s: [] for s in sites}
    for _ in range(int(runs)):
        for s in sites:
            results[s].append(one_run(s, mode))
    for s in sites:
        renderer = [r[0] for r in results[s]]
        total = [r[1] for r in results[s]]
        print("%s: renderer %.1f%% of a core (%.1f to %.1f), whole browser %.1f%% (%.1f to %.1f)"
              " over %d runs" % (s, statistics.median(renderer), min(renderer), max(renderer),
                                 statistics.median(total), min(total), max(total), len(total)))


if __name__ == "__main__":
    main(*sys.argv[1:])
