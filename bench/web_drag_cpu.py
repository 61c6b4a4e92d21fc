"""CPU of headless Chromium's processes while the demo's skirt is dragged in the web page
(or while the page is left alone), for one or more built sites, side by side: each site in
turn, several runs interleaved, beside a blank page and, if asked, the desktop program.

    /usr/bin/python3 bench/web_drag_cpu.py drag|hover|idle|rest RUNS [--desktop BINARY] SITE...
    /usr/bin/python3 bench/web_drag_cpu.py drag 5 --desktop build/dolvan /tmp/before dist/web

Each run opens the site's page in a fresh browser, waits for the demo's first frame, then
moves the pointer with the left button held for 10 s (a motion every 10 ms, the path that
bench/viewer_cpu.py drags on; hover: the same motions with no button, which move nothing;
idle: no input; rest: one click on the background, then no input) and counts the user and
system ticks of the renderer processes and of the whole browser over that time. Two
references get the same input in every run: the blank page (one 640x480 canvas, no script),
what the browser spends on receiving the input alone, which no page can go under; and the
drawing page (bench/web_drag_reference.html), a script that moves a box with the pointer and
puts only the changed rectangle on its canvas, the least a drag's drawing adds to that. The desktop program (--desktop) gets the same motions at the same pace under Xvfb;
its own ticks and the X server's are counted. Prints, per contender, the medians with their
spread (lowest to highest) as percentages of one core, and the motions sent a second.
"""
import functools
import http.server
import json
import os
import shutil
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import cdp  # noqa: E402
import harness  # noqa: E402

BLANK = ('<!doctype html><html><body style="margin:0">'
         '<canvas id="canvas" width="640" height="480"></canvas></body></html>')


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
            if mode == "rest":
                page.mouse("mousePressed", *at(5, 5), button="left")
                page.mouse("mouseReleased", *at(5, 5), button="left")
            hz = os.sysconf("SC_CLK_TCK")
            before, start = usage(browser.proc.pid), time.time()
            k = 0
            while time.time() - start < 10:
                k += 1
                if mode in ("drag", "hover"):
                    page.mouse("mouseMoved", *at(280 + k % 80, 240 + k % 40), button=button)
                time.sleep(0.01)
            after, span = usage(browser.proc.pid), time.time() - start
            if mode == "drag":
                page.mouse("mouseReleased", *at(280 + k % 80, 240 + k % 40), button=button)
            motions = k / span if mode in ("drag", "hover") else 0
            return [100.0 * (a - b) / hz / span for a, b in zip(after, before)] + [motions]
    finally:
        server.shutdown()


def desktop_run(binary, mode):
    """The desktop program on the demo, the same motions at the same pace: its own CPU and
    the X server's, as percentages of a core, and the motions a second."""
    with harness.Display() as display:
        run = harness.Program(binary, os.path.join(HERE, "..", "demo"), display, timeout=60)
        win = run.window()
        time.sleep(1.0)
        run.mouse_move(win, 320, 260)
        time.sleep(0.2)
        if mode == "drag":
            run.mouse_down(1)
        if mode == "rest":
            run.click(win, 5, 5)
        hz = os.sysconf("SC_CLK_TCK")
        pids = (run.proc.pid, display.proc.pid)
        before, start = [ticks(p) for p in pids], time.time()
        k = 0
        while time.time() - start < 10:
            k += 1
            if mode in ("drag", "hover"):
                run.mouse_move(win, 280 + k % 80, 240 + k % 40)
            time.sleep(0.01)
        after, span = [ticks(p) for p in pids], time.time() - start
        if mode == "drag":
            run.mouse_up(1)
        run.key("space")
        run.wait(timeout=10)
        motions = k / span if mode in ("drag", "hover") else 0
        return [100.0 * (a - b) / hz / span for a, b in zip(after, before)] + [motions]


def spread(values):
    return "%.1f%% (%.1f to %.1f)" % (statistics.median(values), min(values), max(values))


def main(mode, runs, *sites):
    sites = list(sites)
    desktop = None
    if sites[:1] == ["--desktop"]:
        desktop, sites = sites[1], sites[2:]
        harness.require_tools()
    blank, drawing = harness.temp_folder(), harness.temp_folder()
    with open(os.path.join(blank, "index.html"), "w") as page:
        page.write(BLANK)
    shutil.copy(os.path.join(HERE, "web_drag_reference.html"),
                os.path.join(drawing, "index.html"))
    names = {blank: "blank page", drawing: "drawing page"}
    contenders = [blank, drawing] + sites
    results = {s: [] for s in contenders}
    machine = []
    for _ in range(int(runs)):
        for s in contenders:
            results[s].append(one_run(s, mode))
        if desktop:
            machine.append(desktop_run(desktop, mode))
    floor = statistics.median(r[0] for r in results[blank])
    for s in contenders:
        name = names.get(s, s)
        renderer = [r[0] for r in results[s]]
        print("%s: renderer %s of a core, whole browser %s, %.0f motions/s over %d runs%s"
              % (name, spread(renderer), spread([r[1] for r in results[s]]),
                 statistics.median(r[2] for r in results[s]), len(renderer),
                 "" if s == blank else ", %.1f%% above the blank page"
                 % (statistics.median(renderer) - floor)))
    if desktop:
        print("%s (desktop): program %s of a core, X server %s, %.0f motions/s over %d runs"
              % (desktop, spread([r[0] for r in machine]), spread([r[1] for r in machine]),
                 statistics.median(r[2] for r in machine), len(machine)))


if __name__ == "__main__":
    main(*sys.argv[1:])
