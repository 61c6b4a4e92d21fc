"""When a program's window appears and goes, seen from the X server: the bench scripts time a
whole process by its window rather than by its exit, since a process that ends spends its
last milliseconds giving memory back, which no one sees.

    with WindowWatch(display_name) as watch:
        ... start the program ...
        shown = watch.next_mapped(proc)    # the time its top-level window was mapped
        gone = watch.next_unmapped(proc)   # the time that window went (closed or destroyed)

Times are time.perf_counter() as each event arrives; None when the process ended first.
"""
import select
import time

from Xlib import X
from Xlib import display as xdisplay


class WindowWatch:
    def __init__(self, name):
        self.name = name
        self.d = None
        self.mapped = None  # the window last mapped, until it goes

    def __enter__(self):
        self.d = xdisplay.Display(self.name)
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        return self

    def __exit__(self, *exc):
        self.d.close()
        return False

    def _next(self, proc, wanted, timeout):
        """The arrival time of the next event that wanted(event) accepts, or None once proc
        ended (or the timeout passed) without one."""
        deadline = time.perf_counter() + timeout
        while True:
            while self.d.pending_events():
                event = self.d.next_event()
                if wanted(event):
                    return time.perf_counter()
            if proc.poll() is not None and not self.d.pending_events():
                return None
            left = deadline - time.perf_counter()
            if left <= 0:
                return None
            select.select([self.d.fileno()], [], [], min(left, 0.05))

    def next_mapped(self, proc, timeout=60):
        def wanted(event):
            if event.type == X.MapNotify and not event.override:
                self.mapped = event.window.id
                return True
            return False
        return self._next(proc, wanted, timeout)

    def next_unmapped(self, proc, timeout=60):
        def wanted(event):
            window = getattr(event, "window", None)  # a keyboard mapping change has none
            ours = self.mapped is not None and window is not None and window.id == self.mapped
            if ours and event.type in (X.UnmapNotify, X.DestroyNotify):
                self.mapped = None
                return True
            return False
        return self._next(proc, wanted, timeout)

    def window(self):
        """The window last mapped, as an Xlib window, for input sent to it."""
        return self.d.create_resource_object("window", self.mapped)

    def key(self, keysym_name="space"):
        """Types a key through XTEST and returns when the server has taken it in."""
        from Xlib import XK
        from Xlib.ext import xtest
        code = self.d.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        if self.mapped is not None:  # no window manager gives it the focus
            self.d.set_input_focus(self.mapped, X.RevertToPointerRoot, X.CurrentTime)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()
