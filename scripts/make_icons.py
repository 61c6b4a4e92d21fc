#!/usr/bin/python3
"""Makes dolvan's application icons from the demo scene's own artwork.

Run with Debian's /usr/bin/python3 (it has Pillow):  /usr/bin/python3 scripts/make_icons.py
Composes set 0 of demo/quondata.dk the way the viewer draws it (cel 1 in front, magenta
transparent), keeps the dressed figure's head and shoulders, and writes
data/icons/<size>.png for 48, 128 and 256 pixels, transparent around the figure.
"""
import os

from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEMO = os.path.join(ROOT, "demo")
SIZES = (48, 128, 256)
MAGENTA = (255, 0, 255)


def cels_of_set_zero():
    with open(os.path.join(DEMO, "quondata.dk"), encoding="ascii") as f:
        lines = f.read().splitlines()
    prefix, cels = lines[0], []
    for line in lines[1:]:
        if line.strip().upper() == "END":
            break
        x, y = int(line[0:3]), int(line[4:7])
        if x != 999:
            cels.append((x, y, prefix + line[88:].strip() + ".bmp"))
    return cels


def compose():
    page = Image.new("RGBA", (640, 480), (0, 0, 0, 0))
    for x, y, name in reversed(cels_of_set_zero()):  # the last cel is drawn first
        picture = Image.open(os.path.join(DEMO, name)).convert("RGB")
        alpha = Image.new("L", picture.size, 255)
        pixels, cut = picture.load(), alpha.load()
        for py in range(picture.height):
            for px in range(picture.width):
                if pixels[px, py] == MAGENTA:
                    cut[px, py] = 0
        layer = picture.convert("RGBA")
        layer.putalpha(alpha)
        page.alpha_composite(layer, (x, y))
    return page


def head_and_shoulders(page):
    left, top, right, _ = page.getbbox()
    width = right - left
    side = width + width // 8  # a little air on either side
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.alpha_composite(page.crop((left, top, right, top + side - width // 16)),
                           ((side - width) // 2, width // 16))
    return square


def main():
    icon = head_and_shoulders(compose())
    os.makedirs(os.path.join(ROOT, "data", "icons"), exist_ok=True)
    for size in SIZES:
        icon.resize((size, size), Image.LANCZOS).save(
            os.path.join(ROOT, "data", "icons", "%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
