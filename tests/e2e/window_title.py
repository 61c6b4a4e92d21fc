"""The real window under Xvfb says what it shows: its title is "dolvan - FOLDER", the scene's
folder, as a window manager reads it (_NET_WM_NAME, UTF-8, a byte of the folder's name that is
not UTF-8 shown as U+FFFD), also after a loading; and it carries the package's 48-pixel icon
(_NET_WM_ICON), pixel for pixel."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ICON = os.path.join(ROOT, "data", "icons", "48.png")


def icon_of(run, win):
    """The window's _NET_WM_ICON: (width, height, [AARRGGBB, ...]) of its first picture."""
    with harness.connection(run.display.name) as d:
        window = d.create_resource_object("window", int(win))
        prop = window.get_full_property(d.intern_atom("_NET_WM_ICON"), 0)
        if prop is None or len(prop.value) < 2:
            return None
        width, height = prop.value[0], prop.value[1]
        return width, height, [v & 0xFFFFFFFF for v in prop.value[2:2 + width * height]]


def net_wm_name(run, win):
    """The window's _NET_WM_NAME as its bytes: a window manager shows only valid UTF-8."""
    with harness.connection(run.display.name) as d:
        window = d.create_resource_object("window", int(win))
        prop = window.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                        d.intern_atom("UTF8_STRING"))
        value = prop.value if prop is not None else b""
        return value if isinstance(value, bytes) else value.encode("utf-8", "surrogateescape")


def package_icon():
    image = Image.open(ICON).convert("RGBA")
    return image.width, image.height, [(a << 24) | (r << 16) | (g << 8) | b
                                       for r, g, b, a in image.getdata()]


def main():
    binary = sys.argv[1]
    harness.require_tools()
    report = harness.Checks()
    base = harness.temp_folder()
    # clang-format off
    for folder_bytes, title in [
        (b"Summer dolls", "dolvan - Summer dolls"),
        (b"caf\xc3\xa9 'best' \xff", "dolvan - caf\u00e9 'best' \ufffd"),
    ]:
        # clang-format on
        folder = os.path.join(base, os.fsdecode(folder_bytes))
        os.makedirs(folder)
        harness.write_bmp(os.path.join(folder, "box.bmp"), 20, 10, (255, 0, 0))
        harness.write_scene(folder, [harness.cel("box", 100, 50)])
        with harness.Display() as display:
            run = harness.Program(binary, folder, display)
            try:
                win = run.window()
                # The loading is over once the frames show the box; its title stays.
                harness.wait_for(lambda: run.screenshot(win),
                                 lambda im: im.getpixel((105, 55)) == (255, 0, 0))
                got = net_wm_name(run, win)
                report.check(got == title.encode(), "the title is %r (got %r)" % (title, got))
                report.check(icon_of(run, win) == package_icon(),
                             "the window's icon is the package's 48-pixel icon")
                run.key_ends(report)
            finally:
                run.kill()
    return report.status()


if __name__ == "__main__":
    sys.exit(main())
