"""Shared helpers for the end-to-end tests: the real program on a private Xvfb display.

A test does `sys.path.insert(0, os.path.dirname(__file__)); import harness` and then, say:

    harness.require_tools()                 # prints SKIP and exits 0 without Xvfb/xdotool
    with harness.Display() as display:      # Xvfb on a free display, 1024x768x24
        folder = harness.temp_folder()
        harness.write_bmp(os.path.join(folder, "shirt.bmp"), 20, 10, (255, 0, 0))
        harness.write_scene(folder, [harness.cel("shirt", 100, 50)])
        run = harness.Program(binary, folder, display)   # started at once
        win = run.window()                  # its window id, focused
        run.mouse_move(win, 110, 55); run.mouse_down(1); run.mouse_up(1)
        image = harness.wait_for(lambda: run.screenshot(win),
                                 lambda im: im.getpixel((0, 0)) == (0, 255, 0))
        run.key("space")
        status, out, err = run.wait()       # exit status, stdout, stderr

Functions and classes:
- require_tools(): exit 0 with a SKIP message when Xvfb, xdotool or import are missing.
- Display(): context manager; starts Xvfb on a free display number, one that does not reset
  when its last client leaves, waits until it answers, stops it at the end. `.name` is ":N";
  `.env()` an environment for programs on it.
- Program(binary, folder, display, env=None, timeout=60, args=(), runner=None): runs the
  program in folder with its output captured; args follow the binary (for the launcher, which
  takes a scene); it runs through the command runner (a list), by default the words of
  DOLVAN_RUNNER (e.g. "wine" for a Windows build, each run then on a Wine server of its own; a
  .exe's CR LF line ends in its output read as LF), with SIGINT, SIGQUIT and SIGTERM at their
  default actions whatever the test inherited. Methods: window(timeout=20) finds its
  window (by its process id, then by name) and gives it the keyboard focus; pointer(win) is
  the pointer's (x, y) relative to the window; mouse_move(win, x, y) moves the pointer to
  window-relative coordinates and returns once it is there (at once when it already is);
  mouse_down(button) / mouse_up(button); click(win, x, y, button=1); press(win, x, y,
  button=1) rests on (x, y) for a few frames before pressing; drag(win, x0, y0, x1, y1,
  button=1, steps=10, step_delay=0.03); key(name) types one key (xdotool key names: "space",
  "a", "Up", "F1"); close(win) sends WM_DELETE_WINDOW, carried out by the server before it
  returns; title(win) is the window's title (_NET_WM_NAME, else WM_NAME); screenshot(win)
  gives a PIL RGB image of the window; wait(timeout=None) waits for the end (killing the
  program on timeout, exit status None then) and gives (status, stdout, stderr); running()
  tells whether it still runs; key_ends(report) types a key and checks that the program
  ends with 0; kill().
- connection(display_name): context manager; a python-xlib connection that makes a round trip
  before it closes, so every request sent on it has been carried out (a request still in the
  connection's buffer, or unread by the server, is lost when the connection closes).
- stacks(pid): every thread's stack of a running program (gdb), for reports of hangs.
- wait_for(produce, condition, timeout=20, interval=0.1): calls produce() until
  condition(value) holds and returns that value; raises TimeoutError with the last value.
- Checks(): collects named checks; check(ok, what) prints "ok: what" or "FAIL: what";
  status() is the test's exit status (1 when any check failed).
- temp_folder(): a fresh folder, removed when the test process ends.
- write_bmp(path, width, height, colour): a 24-bit BMP via Pillow; colour is an (r, g, b)
  tuple or a function (x, y) -> (r, g, b).
- cel(name, x, y, group=1, fix=0, sets=None): one cel line; sets is a list of ten (x, y)
  pairs (default: (x, y) in set 0, absent in the others).
- write_scene(folder, cels, image_prefix="", track_prefix="", set_count=1, x_offset=0,
  y_offset=0, tracks=()): writes quondata.dk (CR LF lines).
"""
import atexit
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

TOOLS = ("Xvfb", "xdotool", "import")
ABSENT = 999


def require_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print("SKIP: missing " + ", ".join(missing))
        sys.exit(0)


def _display_free(n):
    return not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists(
        "/tmp/.X11-unix/X%d" % n)


def _owns(n, proc):
    """Whether the server of display n is proc: another test may start one on the same number
    at the same moment, and then only the one that holds the lock may be used."""
    try:
        with open("/tmp/.X%d-lock" % n) as f:
            return int(f.read().strip() or 0) == proc.pid
    except (OSError, ValueError):
        return False


@contextlib.contextmanager
def connection(name):
    from Xlib import display as xdisplay
    d = xdisplay.Display(name)
    try:
        yield d
    finally:
        # The round trip: without it a request written just before (a property, a close
        # message) is often never carried out when the connection goes.
        d.sync()
        d.close()


def _answers(name):
    try:
        with connection(name):
            return True
    except Exception:
        return False


class Display:
    def __init__(self, size="1024x768x24"):
        self.size = size
        self.proc = None
        self.name = None

    def __enter__(self):
        for n in range(90 + os.getpid() % 300, 1000):
            if not _display_free(n):
                continue
            name = ":%d" % n
            # -noreset: by default the server resets when its last client leaves and, as it
            # does, closes every connection still being set up, so a program that starts just
            # as the answer check below or the previous program leaves now and then finds no
            # display (12 in 1000 such meetings). A desktop's server does not reset.
            proc = subprocess.Popen(
                ["Xvfb", name, "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.time() + 10
            while time.time() < deadline and proc.poll() is None:
                if _answers(name) and _owns(n, proc):
                    self.proc, self.name = proc, name
                    return self
                time.sleep(0.05)
            if proc.poll() is None:
                proc.kill()
            proc.wait()
        raise RuntimeError("no Xvfb display could be started")

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                print(stacks(self.proc.pid), file=sys.stderr, flush=True)
                self.proc.kill()
                self.proc.wait()
        return False

    def env(self, extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.pop("SDL_VIDEODRIVER", None)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        if extra:
            env.update(extra)
        return env


def _fresh_wineserver():
    """Ends the Wine server of the previous program and waits until it is gone.

    The server outlives its last program by a few seconds, and with it the desktop process
    that holds the previous test's display; a program started meanwhile on a new display
    cannot create its window ("Couldn't create window"), as seen on a loaded machine."""
    for flag in ("-k", "-w"):
        subprocess.run(["wineserver", flag], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)


def _default_signals():
    """The program starts as from a desktop, whatever started the test: a shell that ran the
    tests in the background (`&`) ignores SIGINT and SIGQUIT, and that would be inherited."""
    import signal
    for signum in (signal.SIGINT, signal.SIGQUIT, signal.SIGTERM):
        signal.signal(signum, signal.SIG_DFL)


class Program:
    def __init__(self, binary, folder, display, env=None, timeout=60, args=(), runner=None):
        self.display = display
        self.timeout = timeout
        self.started = time.time()
        self.crlf = binary.endswith(".exe")
        self.runner = os.environ.get("DOLVAN_RUNNER", "").split() if runner is None else runner
        if self.runner and os.path.basename(self.runner[0]) == "wine":
            _fresh_wineserver()
        self.proc = subprocess.Popen([*self.runner, os.path.abspath(binary), *args], cwd=folder,
                                     env=display.env(env), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, preexec_fn=_default_signals)
        self.result = None

    def _tool(self, *args, timeout=10):
        return subprocess.run(list(args), env=self.display.env(), capture_output=True,
                              timeout=timeout)

    def running(self):
        return self.proc.poll() is None

    def window(self, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for how in (["--pid", str(self.proc.pid)], ["--name", "."]):
                found = self._tool("xdotool", "search", "--onlyvisible", *how).stdout.split()
                if found:
                    win = found[-1].decode()
                    self._tool("xdotool", "windowfocus", "--sync", win)
                    return win
            if not self.running():
                break
            # A fatal report's box in place of the window: closed, so the program ends.
            box = self.report_box(timeout=0)
            if box:
                self.close(box)
                self.proc.wait(timeout=10)
                break
            time.sleep(0.1)
        if self.running():
            print(stacks(self.proc.pid), file=sys.stderr, flush=True)
            raise TimeoutError("the program's window did not appear")
        # It ended first: what it said tells why.
        out, err = self.proc.communicate()
        raise TimeoutError("the program ended with status %d before its window appeared; "
                           "stdout %r, stderr %r" % (self.proc.returncode, out[-2000:],
                                                     err[-2000:]))

    def report_box(self, timeout=20):
        """The fatal report's message box ("dolvan stopped", shown when standard error is no
        terminal, as under this harness): its window, or None if the program ends without."""
        from Xlib import X
        deadline = time.time() + timeout
        while self.running():
            # The box names itself in _NET_WM_NAME alone, which xdotool's search does not read.
            with connection(self.display.name) as d:
                for window in d.screen().root.query_tree().children:
                    if (window.get_attributes().map_state == X.IsViewable
                            and self.title(window.id) == "dolvan stopped"):
                        return str(window.id)
            if time.time() > deadline:
                break
            time.sleep(0.1)
        return None

    def close_report_box(self, timeout=20):
        """Closes the fatal report's box as its close button does; gives its title, or None."""
        win = self.report_box(timeout)
        if win is None:
            return None
        title = self.title(win)
        self.close(win)
        return title

    def pointer(self, win):
        with connection(self.display.name) as d:
            reply = d.create_resource_object("window", int(win)).query_pointer()
            return reply.win_x, reply.win_y

    def title(self, win):
        with connection(self.display.name) as d:
            window = d.create_resource_object("window", int(win))
            utf8 = d.intern_atom("UTF8_STRING")
            name = window.get_full_property(d.intern_atom("_NET_WM_NAME"), utf8)
            if name is None:
                name = window.get_full_property(d.intern_atom("WM_NAME"), 0)
            value = name.value if name is not None else b""
            return value.decode(errors="replace") if isinstance(value, bytes) else value

    def mouse_move(self, win, x, y):
        # --sync waits for the pointer to move, which it never does when it is there already.
        if self.pointer(win) == (x, y):
            return
        self._tool("xdotool", "mousemove", "--window", win, "--sync", str(x), str(y))

    def mouse_down(self, button=1):
        self._tool("xdotool", "mousedown", str(button))

    def mouse_up(self, button=1):
        self._tool("xdotool", "mouseup", str(button))

    def click(self, win, x, y, button=1):
        self.mouse_move(win, x, y)
        self.mouse_down(button)
        time.sleep(0.08)  # long enough for a frame's poll to see the button down
        self.mouse_up(button)

    def press(self, win, x, y, button=1):
        """A press as a user makes it: the pointer rests on (x, y) for a few frames first, so
        that the hit test of the frames before the press sees it there."""
        self.mouse_move(win, x + 5, y + 5)
        self.mouse_move(win, x, y)
        time.sleep(0.2)
        self.mouse_down(button)
        time.sleep(0.1)
        self.mouse_up(button)

    def drag(self, win, x0, y0, x1, y1, button=1, steps=10, step_delay=0.03):
        self.mouse_move(win, x0, y0)
        time.sleep(step_delay * 2)
        self.mouse_down(button)
        for k in range(1, steps + 1):
            time.sleep(step_delay)
            self.mouse_move(win, x0 + (x1 - x0) * k // steps, y0 + (y1 - y0) * k // steps)
        time.sleep(step_delay * 2)
        self.mouse_up(button)

    def key(self, name):
        self._tool("xdotool", "key", name)

    def close(self, win):
        from Xlib import X, protocol
        with connection(self.display.name) as d:
            window = d.create_resource_object("window", int(win))
            protocols = d.intern_atom("WM_PROTOCOLS")
            delete = d.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, event_mask=X.NoEventMask)

    def screenshot(self, win):
        import io
        shot = self._tool("import", "-window", win, "png:-", timeout=20)
        if shot.returncode != 0:
            raise RuntimeError("import failed: " + shot.stderr.decode(errors="replace"))
        return Image.open(io.BytesIO(shot.stdout)).convert("RGB")

    def _output_when_ended(self, timeout):
        """The program's status and output once it has ended. Under Wine the server's own
        processes (the desktop, services) hold copies of the program's pipes until they end,
        seconds after it: once the program is gone, what it wrote is what has been read."""
        if not (self.runner and os.path.basename(self.runner[0]) == "wine"):
            out, err = self.proc.communicate(timeout=timeout)
            return out, err
        deadline = time.time() + timeout
        ended = False
        while True:
            try:
                return self.proc.communicate(timeout=0.1)
            except subprocess.TimeoutExpired as e:
                if ended:  # read to the last byte it wrote
                    self.proc.stdout.close()
                    self.proc.stderr.close()
                    return e.output or b"", e.stderr or b""
                ended = self.proc.poll() is not None
                if not ended and time.time() > deadline:
                    raise

    def wait(self, timeout=None):
        if self.result is None:
            left = self.timeout - (time.time() - self.started) if timeout is None else timeout
            try:
                out, err = self._output_when_ended(max(left, 0.1))
                status = self.proc.returncode
            except subprocess.TimeoutExpired:
                print(stacks(self.proc.pid), file=sys.stderr, flush=True)
                self.proc.kill()
                out, err = self.proc.communicate()
                status = None
            if self.crlf:  # Windows' C library ends its text lines with CR LF
                out, err = out.replace(b"\r\n", b"\n"), err.replace(b"\r\n", b"\n")
            self.result = (status, out.decode(errors="replace"), err.decode(errors="replace"))
        return self.result

    def key_ends(self, report):
        """A key ends the program with status 0: checked in report (a Checks)."""
        self.key("space")
        status, _, err = self.wait(10)
        report.check(status == 0, "a key ends it with 0 (%s) %s" % (status, err))

    def kill(self):
        # A fatal report's box is a child of the program that holds its pipes: closed first.
        box = self.report_box(timeout=0) if self.running() else None
        if box:
            self.close(box)
        if self.running():
            self.proc.kill()
        self.wait()


def stacks(pid):
    """Where a program that does not get on is, when gdb is here to say."""
    if not shutil.which("gdb"):
        return ""
    try:
        return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                              capture_output=True, text=True, timeout=60).stdout[-6000:]
    except subprocess.TimeoutExpired:
        return ""


def wait_for(produce, condition, timeout=20, interval=0.1):
    deadline = time.time() + timeout
    value = None
    while True:
        value = produce()
        if condition(value):
            return value
        if time.time() > deadline:
            raise TimeoutError("condition not met; last value: %r" % (value,))
        time.sleep(interval)


def settled(run, win):
    """The window's picture once it shows frames (the green background in its last corner) and
    two screenshots a moment apart agree."""
    last = None
    while True:
        image = wait_for(lambda: run.screenshot(win),
                         lambda im: im.getpixel((639, 479)) == (0, 255, 0))
        if last is not None and list(image.getdata()) == list(last.getdata()):
            return image
        last = image
        time.sleep(0.3)


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        if not ok:
            self.failures.append(what)
        return ok

    def status(self):
        return 1 if self.failures else 0


def temp_folder():
    folder = tempfile.mkdtemp(prefix="dolvan-e2e-")
    atexit.register(shutil.rmtree, folder, True)
    return folder


def write_bmp(path, width, height, colour):
    image = Image.new("RGB", (width, height))
    if callable(colour):
        image.putdata([colour(x, y) for y in range(height) for x in range(width)])
    else:
        image.paste(tuple(colour), (0, 0, width, height))
    image.save(path, "BMP")


def _field(value):
    text = str(value)
    if len(text) > 3:
        raise ValueError("a position field holds three characters: %r" % text)
    return text.rjust(3)


def cel(name, x, y, group=1, fix=0, sets=None):
    if sets is None:
        sets = [(x, y)] + [(ABSENT, 0)] * 9
    pairs = list(sets) + [(group, fix)]
    return "".join(_field(px) + " " + _field(py) + " " for px, py in pairs) + name


def write_scene(folder, cels, image_prefix="", track_prefix="", set_count=1, x_offset=0,
                y_offset=0, tracks=()):
    lines = [image_prefix] + list(cels) + ["END", track_prefix, str(set_count),
                                          str(x_offset), str(y_offset)] + list(tracks)
    with open(os.path.join(folder, "quondata.dk"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


# Run by ctest like the tests that use it: the helpers themselves on the demo scene.
if __name__ == "__main__":
    require_tools()
    with Display() as display:
        run = Program(sys.argv[1], os.path.join(sys.argv[2], "demo"), display)
        win = run.window()
        # Twice to the same place: a move that waited for motion would hit the tool timeout.
        for target in ((100, 120), (100, 120), (101, 120)):
            run.mouse_move(win, *target)
            assert run.pointer(win) == target, (run.pointer(win), target)
        run.key("space")
        status, _, err = run.wait(timeout=20)
        assert status == 0, (status, err)
        # The server kept its state when its last client left (no reset, see Display): a
        # property set on the root window by a client that has gone is still there.
        from Xlib import X, Xatom
        with connection(display.name) as d:
            mark = d.intern_atom("DOLVAN_HARNESS_MARK")
            d.screen().root.change_property(mark, Xatom.STRING, 8, b"kept")
        with connection(display.name) as d:
            mark = d.intern_atom("DOLVAN_HARNESS_MARK", only_if_exists=True)  # 0 after a reset
            kept = mark and d.screen().root.get_full_property(mark, X.AnyPropertyType)
        assert kept and kept.value == b"kept", "the display was reset"
        # One close message, sent once, ends the program: the harness has no second try.
        run = Program(sys.argv[1], os.path.join(sys.argv[2], "demo"), display)
        win = run.window()
        run.close(win)
        status, _, err = run.wait(timeout=10)
        assert status == 0, "the close message was not acted on (%s, %s)" % (status, err)
    print("ok")
