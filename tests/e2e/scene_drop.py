"""Scenes dropped on the running window, as a file manager drops them (XDND, from a small
drag source written here with python-xlib, since xdotool cannot make a drop): a folder without
a scene leaves the running scene showing and says why in one line; an archive replaces the
scene (the program runs again on it, in the same process), and a folder after it replaces
that; a key still ends it with 0."""
import os
import sys
import time
import urllib.parse
import zipfile

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

GREEN = (0, 255, 0)
RED = (255, 0, 0)
BLUE = (0, 0, 255)


def drop(display_name, target, path, timeout=10):
    """Drops path on window target: enter, position, (status), drop, the selection handed
    over as text/uri-list, (finished). Whether the target accepted it."""
    from Xlib import X, Xatom, display, protocol
    d = display.Display(display_name)
    try:
        atom = d.intern_atom
        source = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        selection = atom("XdndSelection")
        source.set_selection_owner(selection, X.CurrentTime)
        win = d.create_resource_object("window", int(target))
        aware = win.get_full_property(atom("XdndAware"), Xatom.ATOM)
        version = min(5, aware.value[0]) if aware else 5
        uri_list = atom("text/uri-list")
        uri = ("file://" + urllib.parse.quote(path) + "\r\n").encode()

        def send(kind, data):
            event = protocol.event.ClientMessage(window=win, client_type=atom(kind),
                                                 data=(32, data + [0] * (5 - len(data))))
            win.send_event(event, event_mask=X.NoEventMask)
            d.flush()

        geometry = win.get_geometry()
        origin = win.translate_coords(d.screen().root, 0, 0)
        x, y = -origin.x + geometry.width // 2, -origin.y + geometry.height // 2
        send("XdndEnter", [source.id, version << 24, uri_list])
        send("XdndPosition", [source.id, 0, (x << 16) | y, X.CurrentTime,
                              atom("XdndActionCopy")])
        accepted, dropped, finished = False, False, False
        deadline = time.time() + timeout
        while time.time() < deadline and not finished:
            if not d.pending_events():
                time.sleep(0.02)
                continue
            e = d.next_event()
            if e.type == X.ClientMessage and e.client_type == atom("XdndStatus"):
                accepted = bool(e.data[1][1] & 1)
                if not dropped:
                    dropped = True
                    send("XdndDrop", [source.id, 0, X.CurrentTime])
            elif e.type == X.SelectionRequest:
                requestor = e.requestor
                requestor.change_property(e.property, e.target, 8, uri)
                notify = protocol.event.SelectionNotify(time=e.time, requestor=requestor,
                                                        selection=e.selection, target=e.target,
                                                        property=e.property)
                requestor.send_event(notify)
                d.flush()
            elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
                finished = True
        d.sync()
        return accepted and finished
    finally:
        d.close()


def scene(folder, colour):
    os.makedirs(folder)
    harness.write_bmp(os.path.join(folder, "box.bmp"), 40, 40, colour)
    harness.write_scene(folder, [harness.cel("box", 100, 100)])


def shows(run, win, colour):
    return harness.wait_for(lambda: run.screenshot(win),
                            lambda im: im.getpixel((0, 0)) == GREEN and
                            im.getpixel((110, 110)) == colour)


def window_showing(run, colour):
    """The window of the program run anew (the same process; the server may well give the
    new window the old one's number) once it shows the scene with the cel in colour."""
    def find():
        try:
            win = run.window(timeout=2)
            shot = run.screenshot(win)
        except (TimeoutError, RuntimeError):
            return None
        return win if shot.getpixel((0, 0)) == GREEN and shot.getpixel((110, 110)) == colour \
            else None
    return harness.wait_for(find, lambda w: w is not None)


def long_path_drop(binary, checks, base):
    """A dropped path of 4096 bytes or more cannot be opened: one line says so, and the
    running scene goes on."""
    path = "/" + "a" * 250 + ("/" + "b" * 250) * 19  # 5020 bytes
    with harness.Display() as display:
        run = harness.Program(binary, base, display, args=["Red"])
        try:
            win = run.window()
            shows(run, win, RED)
            checks.check(drop(display.name, win, path), "the long path's drop is taken")
            time.sleep(0.5)
            checks.check(run.running() and shows(run, win, RED) is not None,
                         "a path too long leaves the running scene")
            run.key_ends(checks)
            _, _, err = run.wait()
            checks.check(err == "dolvan: %s...: a dropped path of %d bytes, longer than the "
                         "4095 a path may have\n" % (path[:64], len(path)),
                         "one line for the path too long (%r)" % err[:300])
        except TimeoutError as e:
            checks.check(False, str(e))
        finally:
            run.kill()


def restarted_on(run, path):
    """Waits until the process runs anew on path: a dropped archive is read through beside the
    frames first, so the old window may still be up for a while after the drop is taken."""
    def command_line():
        try:
            with open("/proc/%d/cmdline" % run.proc.pid, "rb") as f:
                return f.read().split(b"\0")
        except OSError:
            return []
    return harness.wait_for(command_line, lambda words: path.encode() in words)


def main():
    binary = sys.argv[1]
    harness.require_tools()
    checks = harness.Checks()
    base = harness.temp_folder()
    scene(os.path.join(base, "Red"), RED)
    scene(os.path.join(base, "Blue dolls"), BLUE)
    archive = os.path.join(base, "Blue dolls.zip")
    with zipfile.ZipFile(archive, "w") as z:
        for name in ("quondata.dk", "box.bmp"):
            z.write(os.path.join(base, "Blue dolls", name), "Blue dolls/" + name)
    empty = os.path.join(base, "empty")
    os.makedirs(empty)
    with harness.Display() as display:
        run = harness.Program(binary, base, display, args=["Red"])
        try:
            win = run.window()
            shows(run, win, RED)
            checks.check(drop(display.name, win, empty), "the empty folder's drop is taken")
            time.sleep(0.5)
            checks.check(run.running() and shows(run, win, RED) is not None,
                         "a drop without a scene leaves the running scene")
            checks.check(drop(display.name, win, archive), "the archive's drop is taken")
            restarted_on(run, archive)
            win = window_showing(run, BLUE)
            checks.check(run.title(win) == "dolvan - Blue dolls.zip",
                         "the archive's scene runs (%r)" % run.title(win))
            drop(display.name, win, os.path.join(base, "Red"))
            win = window_showing(run, RED)
            checks.check(run.title(win) == "dolvan - Red", "then the folder's (%r)"
                         % run.title(win))
            run.key_ends(checks)
            _, _, err = run.wait()
            checks.check(err == "dolvan: %s: a folder without a scene file (quondata.dk)\n"
                         % empty, "one line for the drop without a scene (%r)" % err)
        except TimeoutError as e:
            checks.check(False, str(e))
        finally:
            run.kill()
    long_path_drop(binary, checks, base)
    return checks.status()


if __name__ == "__main__":
    sys.exit(main())
