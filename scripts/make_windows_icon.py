#!/usr/bin/python3
"""Makes data/windows/dolvan.ico, the Windows program's icon, from the package's icons.

Run with Debian's /usr/bin/python3 (it has Pillow):  /usr/bin/python3 scripts/make_windows_icon.py
The same picture as data/icons/ (made by scripts/make_icons.py), at the sizes Explorer, the
Start menu and the title bar ask for: each from the nearest larger icon, 256 as it is.
"""
import os

from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCES = (48, 128, 256)
SIZES = (16, 24, 32, 48, 64, 128, 256)


def main():
    sources = {s: Image.open(os.path.join(ROOT, "data", "icons", "%d.png" % s)).convert("RGBA")
               for s in SOURCES}
    images = []
    for size in SIZES:
        source = sources[min(s for s in SOURCES if s >= size)]
        images.append(source if source.width == size
                      else source.resize((size, size), Image.LANCZOS))
    out = os.path.join(ROOT, "data", "windows", "dolvan.ico")
    images[-1].save(out, format="ICO", sizes=[(s, s) for s in SIZES],
                    append_images=images[:-1])
    print(out)


if __name__ == "__main__":
    main()
