"""A small driver for headless Chromium over its DevTools protocol, for the web page's tests.

    with cdp.Browser() as browser:          # Debian's chromium, headless, a fresh profile
        page = browser.page(url)            # a new tab on url, at 1 device pixel per CSS pixel
        page.evaluate("document.title")     # a JavaScript expression's value (promises awaited)
        page.wait("expr")                   # until expr is truthy; its value
        page.mouse("mousePressed", x, y, button="left")
        page.key("a")
        page.screenshot(x, y, w, h)         # PIL RGB image of a page area in CSS pixels
        page.set_files("#folder", [path])   # a file input's choice
        page.drop("#drop", [path])          # files or folders dragged from the desktop and dropped
        page.device(390, 844, 3, touch=True)  # a phone's viewport, pixel ratio and touch screen
        page.touch("touchStart", x, y)      # one finger (touchEnd lifts it)
        page.network(offline=True)          # DevTools network emulation (latency=, throughput=)
        page.console                        # texts logged so far
    server, address = cdp.serve(folder)     # a folder on a local web server
    cdp.serve(folder, cdp.Precompressed)    # one that serves FILE.br or FILE.gz for FILE
        page.events = []                    # from now on every event (Network.* and others)
"""
import base64
import functools
import http.server
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image


class Precompressed(http.server.SimpleHTTPRequestHandler):
    """Serves FILE.br or FILE.gz in FILE's place when the browser takes that coding, as static
    servers' precompressed-file options do."""
    protocol_version = "HTTP/1.1"  # kept-alive connections, as real servers give

    def log_message(self, *args):
        pass

    coded = []  # the Content-Encoding of every file served compressed

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for ending, coding in ((".br", "br"), (".gz", "gzip")):
            if coding in accepted and os.path.isfile(path + ending):
                body = open(path + ending, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                Precompressed.coded.append(coding)
                return body
        return super().send_head()


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, address):
        # A browser that closes its kept-alive connections as it ends is no error.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, address)


def serve(folder, handler=http.server.SimpleHTTPRequestHandler):
    """Serves folder from 127.0.0.1 on a thread: the server and its address."""
    server = Server(("127.0.0.1", 0),
                                             functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.events = None  # a list to keep every event in (set by who wants them)
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("DOM.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=1000, height=900,
                  deviceScaleFactor=1, mobile=False)
        self.send("Emulation.setFocusEmulationEnabled", enabled=True)

    def _event(self, message):
        if self.events is not None and "method" in message:
            self.events.append(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", "")) for a in
                                         message["params"]["args"]))

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)

    def navigate(self, url):
        self.console.clear()
        self.send("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait(self, expression, timeout=30):
        deadline = time.time() + timeout
        while True:
            # A page still loading may not have what the expression reads yet.
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                if time.time() > deadline:
                    raise
                value = None
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError("never true: " + expression)
            time.sleep(0.05)

    def mouse(self, kind, x, y, button="none"):
        buttons = {"none": 0, "left": 1, "right": 2}[button]
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=buttons if kind != "mouseReleased" else 0, clickCount=1)

    def device(self, width, height, ratio, touch=False):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=touch)
        self.send("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)

    def touch(self, kind, x=0, y=0):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def network(self, offline=False, latency=0, throughput=-1):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions", offline=offline, latency=latency,
                  downloadThroughput=throughput, uploadThroughput=throughput)

    def key(self, text):
        self.send("Input.dispatchKeyEvent", type="keyDown", key=text, text=text,
                  code="Key" + text.upper(), windowsVirtualKeyCode=ord(text.upper()))
        self.send("Input.dispatchKeyEvent", type="keyUp", key=text,
                  code="Key" + text.upper(), windowsVirtualKeyCode=ord(text.upper()))

    def screenshot(self, x, y, width, height):
        shot = self.send("Page.captureScreenshot", format="png",
                         clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def set_files(self, selector, paths):
        root = self.send("DOM.getDocument")["root"]["nodeId"]
        node = self.send("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        self.send("DOM.setFileInputFiles", nodeId=node, files=paths)

    def drop(self, selector, paths):
        # Chromium hands the dropped paths to the page as it does a drag from the desktop: a
        # folder arrives as a directory entry (webkitGetAsEntry) that the page can walk. The
        # page may still be loading: its drop zone first.
        self.wait("document.querySelector(%s) !== null" % json.dumps(selector))
        box = json.loads(self.evaluate("JSON.stringify(document.querySelector(%s)"
                                       ".getBoundingClientRect())" % json.dumps(selector)))
        x, y = box["x"] + box["width"] / 2, box["y"] + box["height"] / 2
        data = {"items": [], "files": paths, "dragOperationsMask": 1}  # 1: copy
        for kind in ("dragEnter", "dragOver", "drop"):
            self.send("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)


class Browser:
    # The browser's own autoplay policy holds: audio starts only after a press on the page.
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="dolvan-chromium-")
        self.port = free_port()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + self.profile,
                 "--remote-debugging-address=127.0.0.1",
                 "--remote-debugging-port=%d" % self.port, "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses its sandbox to root
        self.proc = subprocess.Popen(["chromium"] + flags, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

    def _json(self, path, method="GET"):
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path),
                                         method=method)
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.loads(answer.read())

    def page(self, url):
        deadline = time.time() + 30
        while True:
            try:
                self._json("/json/version")
                break
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        target = self._json("/json/new?about:blank", method="PUT")
        page = Page(target["webSocketDebuggerUrl"])
        page.navigate(url)
        return page

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profile, True)
