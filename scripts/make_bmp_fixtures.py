#!/usr/bin/python3
"""Pictures for the BMP reader's tests, each with its encoder's own decode next to it.

    make_bmp_fixtures.py [OUT]            writes tests/fixtures/bmp/ (or OUT)
    make_bmp_fixtures.py --suite SUITE OUT
        decodes the reference renderings of a BMP Suite into OUT (used by the tests at run time,
        so nothing of the suite is stored with the project)

Two independent encoders write the fixtures: ImageMagick's convert (Debian's, called by its
full path) and Pillow. Each picture NAME.bmp comes with NAME.rgba, the same tool's decode of
it: width and height as two little-endian 32-bit numbers, then R, G, B, A bytes row by row
from the top. manifest.txt lists one picture a line with how its alpha is compared:
  opaque  every pixel must have top byte FF (palette, 16- and 24-bit pictures)
  tool    the top byte must equal the tool's alpha (32 bits with an alpha mask)
  any     the top byte is not compared (32 bits where the tool drops the fourth byte)
and how red, green and blue are compared:
  exact     equal to the tool's
  shifted4  ImageMagick widens 4-bit channels by shifting alone (c * 16); we repeat the
            bits (c * 17), so each channel must be the tool's t OR t >> 4
Run with Debian's /usr/bin/python3, which has Pillow.
"""
import html.parser
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image

CONVERT = "/usr/bin/convert"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "tests", "fixtures", "bmp")


def write_rgba(path, image):
    image = image.convert("RGBA")
    with open(path, "wb") as f:
        f.write(struct.pack("<II", image.width, image.height))
        f.write(image.tobytes())


def colourful(width, height):
    """Every channel changes along both axes, so a swapped row, column or channel shows."""
    image = Image.new("RGB", (width, height))
    px = image.load()
    for y in range(height):
        for x in range(width):
            px[x, y] = ((x * 7 + y) % 256, (y * 12 + x * 3) % 256, (x * y * 5 + 40) % 256)
    return image


def with_alpha(image):
    """Alpha from fully clear to opaque, in steps that 1- and 4-bit alpha channels keep."""
    image = image.convert("RGBA")
    px = image.load()
    for y in range(image.height):
        for x in range(image.width):
            r, g, b, _ = px[x, y]
            px[x, y] = (r, g, b, [0, 255, 136, 255, 68][(x + y) % 5])
    return image


def imagemagick_decode(bmp):
    raw = subprocess.run([CONVERT, bmp, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    size = subprocess.run(["/usr/bin/identify", "-format", "%w %h", bmp], check=True,
                          capture_output=True, text=True).stdout.split()
    return Image.frombytes("RGBA", (int(size[0]), int(size[1])), raw)


# name, source (size, colours, alpha), ImageMagick output format and options, alpha rule
IMAGEMAGICK = [
    ("im_core1", (37, 21, 2, False), "BMP2", [], "opaque"),
    ("im_core4", (37, 21, 16, False), "BMP2", [], "opaque"),
    ("im_core8", (37, 21, 200, False), "BMP2", [], "opaque"),
    ("im_core24", (37, 21, 0, False), "BMP2", ["-type", "TrueColor"], "opaque"),
    ("im_v3_1", (37, 21, 2, False), "BMP3", [], "opaque"),
    ("im_v3_1_9x5", (9, 5, 2, False), "BMP3", [], "opaque"),
    ("im_v3_4", (37, 21, 16, False), "BMP3", ["-compress", "None"], "opaque"),
    ("im_v3_4_9x5", (9, 5, 16, False), "BMP3", ["-compress", "None"], "opaque"),
    ("im_v3_8", (37, 21, 200, False), "BMP3", ["-compress", "None"], "opaque"),
    ("im_v3_rle8", (37, 21, 200, False), "BMP3", ["-compress", "RLE"], "opaque"),
    ("im_v3_rle8_few", (37, 21, 5, False), "BMP3", ["-compress", "RLE", "-type", "Palette"],
     "opaque"),
    ("im_v3_24", (37, 21, 0, False), "BMP3", [], "opaque"),
    ("im_v3_24_1x1", (1, 1, 0, False), "BMP3", [], "opaque"),
    ("im_v3_32", (37, 21, 0, True), "BMP3", ["-define", "bmp3:alpha=true"], "any"),
    ("im_v5_8", (37, 21, 200, False), "BMP", ["-compress", "None"], "opaque"),
    ("im_v5_24", (37, 21, 0, False), "BMP", ["-type", "TrueColor"], "opaque"),
    ("im_v5_555", (37, 21, 0, False), "BMP", ["-define", "bmp:subtype=RGB555"], "opaque"),
    ("im_v5_565", (37, 21, 0, False), "BMP", ["-define", "bmp:subtype=RGB565"], "opaque"),
    ("im_v5_1555", (37, 21, 0, True), "BMP", ["-define", "bmp:subtype=ARGB1555"], "opaque"),
    ("im_v5_4444", (37, 21, 0, True), "BMP", ["-define", "bmp:subtype=ARGB4444"], "opaque"),
    ("im_v5_8888", (37, 21, 0, True), "BMP", ["-define", "bmp:subtype=ARGB8888"], "tool"),
    ("im_v5_x8888", (37, 21, 0, False), "BMP", ["-define", "bmp:subtype=XRGB8888"], "any"),
]

# name, source, Pillow mode to save, alpha rule
PILLOW = [
    ("pil_1", (37, 21, 0, False), "1", "opaque"),
    ("pil_1_9x5", (9, 5, 0, False), "1", "opaque"),
    ("pil_L", (37, 21, 0, False), "L", "opaque"),
    ("pil_P", (37, 21, 200, False), "P", "opaque"),
    # 16 palette entries at 8 bits: the pixel rows follow right after the short palette.
    ("pil_P16", (37, 21, 16, False), "P", "opaque"),
    ("pil_RGB", (37, 21, 0, False), "RGB", "opaque"),
    ("pil_RGB_3x2", (3, 2, 0, False), "RGB", "opaque"),
    ("pil_RGBA", (37, 21, 0, True), "RGBA", "any"),
]


def source(shape):
    width, height, colours, alpha = shape
    image = colourful(width, height)
    if colours:
        image = image.quantize(colours)
    if alpha:
        image = with_alpha(image)
    return image


def make_fixtures(out):
    os.makedirs(out, exist_ok=True)
    manifest = []
    # ImageMagick's decode of 4-bit channels leaves their low bits 0.
    shifted = {"im_v5_4444"}
    with tempfile.TemporaryDirectory() as scratch:
        for name, shape, coder, options, alpha in IMAGEMAGICK:
            png = os.path.join(scratch, name + ".png")
            source(shape).save(png)
            bmp = os.path.join(out, name + ".bmp")
            subprocess.run([CONVERT, png, *options, coder + ":" + bmp], check=True)
            write_rgba(os.path.join(out, name + ".rgba"), imagemagick_decode(bmp))
            manifest.append(f"{name} {alpha} {'shifted4' if name in shifted else 'exact'}")
    for name, shape, mode, alpha in PILLOW:
        bmp = os.path.join(out, name + ".bmp")
        source(shape).convert(mode).save(bmp)
        with Image.open(bmp) as decoded:
            write_rgba(os.path.join(out, name + ".rgba"), decoded)
        manifest.append(f"{name} {alpha} exact")
    with open(os.path.join(out, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


class References(html.parser.HTMLParser):
    """The suite's page shows each picture after its reference renderings: the PNGs just
    before a BMP are that BMP's references, the preferred one first."""

    def __init__(self):
        super().__init__()
        self.pending = []
        self.pairs = []

    def handle_starttag(self, tag, attrs):
        src = dict(attrs).get("src", "")
        if tag != "img":
            return
        if src.endswith(".png"):
            self.pending.append(src)
        elif src.endswith(".bmp"):
            if self.pending:
                self.pairs.append((src, self.pending))
            self.pending = []


def decode_suite(suite, out):
    parser = References()
    with open(os.path.join(suite, "html", "bmpsuite.html"), encoding="utf-8") as f:
        parser.feed(f.read())
    os.makedirs(out, exist_ok=True)
    lines = []
    # One line a picture: its path in the suite, then its references in order of preference.
    for bmp, pngs in parser.pairs:
        folder, name = bmp.split("/")[-2:]
        raws = []
        for k, png in enumerate(pngs):
            raws.append(f"{folder}_{name[:-4]}_{k}.rgba")
            with Image.open(os.path.join(suite, "html", png)) as reference:
                write_rgba(os.path.join(out, raws[-1]), reference)
        lines.append(f"{folder}/{name} " + " ".join(raws))
    with open(os.path.join(out, "references.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--suite":
        decode_suite(sys.argv[2], sys.argv[3])
    else:
        make_fixtures(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
