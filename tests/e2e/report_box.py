"""The fatal report seen without a terminal: when standard error is not a terminal (a start
from a menu or a file manager), error 6 also shows the report in a message box, once, whose
title and text are read back from the X server (the text from the box's drawing requests,
through the RECORD extension); the exit status stays 6. With standard error a terminal there
is no box."""
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

REPORT = (r"Aborting due to runtime error 6 \(out of bounds array access\) at line \d+"
          r" of dolvan\(\)")
POLY_TEXT_8, POLY_TEXT_16, IMAGE_TEXT_8, IMAGE_TEXT_16 = 74, 75, 76, 77


def text_of(request):
    """The characters one text-drawing request draws (little-endian client)."""
    opcode = request[0]
    if opcode in (IMAGE_TEXT_8, IMAGE_TEXT_16):
        count, wide = request[1], opcode == IMAGE_TEXT_16
        raw = request[16:16 + count * (2 if wide else 1)]
        return raw.decode("utf-16-be" if wide else "latin-1", "replace")
    wide, text, at = opcode == POLY_TEXT_16, "", 16
    while at + 2 <= len(request):
        length = request[at]
        if length == 255:  # a font shift
            at += 5
            continue
        if length == 0:
            break
        size = length * (2 if wide else 1)
        raw = request[at + 2:at + 2 + size]
        text += raw.decode("utf-16-be" if wide else "latin-1", "replace")
        at += 2 + size
    return text


class TextRecorder:
    """Every string any client draws while it runs, in order."""

    def __init__(self, display):
        from Xlib.ext import record
        self.record, self.name, self.texts = record, display.name, []
        self.opened = harness.connection(display.name)
        self.control = self.opened.__enter__()
        self.context = self.control.record_create_context(0, [record.AllClients], [{
            "core_requests": (POLY_TEXT_8, IMAGE_TEXT_16), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False}])
        self.control.sync()  # the context exists before the other connection enables it
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        with harness.connection(self.name) as d:
            d.record_enable_context(self.context, self._take)

    def _take(self, reply):
        if reply.category != self.record.FromClient:
            return
        data = reply.data
        while len(data) >= 4:
            length = int.from_bytes(data[2:4], "little") * 4 or len(data)
            if data[0] in (POLY_TEXT_8, POLY_TEXT_16, IMAGE_TEXT_8, IMAGE_TEXT_16):
                self.texts.append(text_of(data[:length]))
            data = data[length:]

    def stop(self):
        self.control.record_disable_context(self.context)
        self.control.sync()
        self.thread.join(timeout=5)
        self.control.record_free_context(self.context)
        self.opened.__exit__(None, None, None)


def error6_scene():
    folder = harness.temp_folder()
    harness.write_bmp(os.path.join(folder, "c.bmp"), 4, 4, (0, 0, 200))
    harness.write_scene(folder, [harness.cel("c", k % 600, k % 400) for k in range(257)])
    return folder


def box_without_terminal(binary, display):
    recorder = TextRecorder(display)
    run = harness.Program(binary, error6_scene(), display)
    try:
        win = run.report_box(timeout=30)
        assert win is not None, ("no report box", run.wait(10))
        title = run.title(win)
        assert title == "dolvan stopped", title
        # Its text, drawn a character a request, and redrawn as the box is exposed.
        drawn = harness.wait_for(lambda: "".join(recorder.texts),
                                 lambda t: re.search(REPORT, t), timeout=10)
        assert run.running(), "the program waits while its report is shown"
        run.close(win)
        status, _, err = run.wait(timeout=10)
        assert status == 6, (status, err)
        assert re.fullmatch("\n" + REPORT + "\n\n", err), repr(err)
        shown = re.search(REPORT, drawn).group(0)
        assert shown == re.search(REPORT, err).group(0), (shown, err)
    finally:
        if run.running():  # a box left open would hold the program's pipes
            box = run.report_box(timeout=0)
            if box:
                run.close(box)
        run.kill()
        recorder.stop()
    print("ok: without a terminal the report is shown in a box titled %r: %r" % (title, shown))


def no_box_on_a_terminal(binary, display):
    master, slave = os.openpty()
    proc = subprocess.Popen([os.path.abspath(binary)], cwd=error6_scene(), env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=slave)
    os.close(slave)
    try:
        status = proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise AssertionError("the program waited with its report on a terminal")
    finally:
        time.sleep(0.1)
        said = b""
        try:
            said = os.read(master, 4096)
        except OSError:
            pass
        os.close(master)
    assert status == 6, status
    assert re.search(REPORT, said.decode()), said
    print("ok: on a terminal the report is written there alone, status 6")


def main(binary):
    harness.require_tools()
    with harness.Display() as display:
        box_without_terminal(binary, display)
        no_box_on_a_terminal(binary, display)


if __name__ == "__main__":
    main(sys.argv[1])
