"""Writes the shaded-scene workload for reading scenes from archives: pictures as real art is
drawn (figures of shaded, grainy parts, their colours dithered to a palette of 200, on
magenta), 640 x 480 24-bit BMP, and its quondata.dk (laid out as bench/make_big_scene.py lays
its cels), into a folder. The default 68 pictures make 63 MB of BMP that deflate packs to
about a sixth (10 MB), as real scenes' pictures pack to a fifth to a seventh: flat magenta
packs to nothing, the dithered shading hardly at all.

    /usr/bin/python3 bench/make_shaded_scene.py /tmp/shaded [count]
"""
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw

from make_big_scene import write_scene

W, H = 640, 480
MAGENTA = (255, 0, 255)
COLOURS = 200  # the palette each picture's figure is dithered to
GRAIN = 30  # the spread of the noise in the shading


def shaded_part(rng, size, colour):
    """A part lit from one side: a radial fall-off moved off its centre, in colour."""
    w, h = size
    light = Image.radial_gradient("L").resize((w * 2, h * 2))
    ox, oy = rng.randrange(w // 4, w * 3 // 4 + 1), rng.randrange(h // 4, h * 3 // 4 + 1)
    light = light.crop((ox, oy, ox + w, oy + h))
    light = ImageChops.invert(light).point(lambda v: 60 + v * 195 // 255)
    # The grain of the paint: noise that the dithering turns into scattered palette colours.
    grain = Image.effect_noise((w, h), GRAIN)
    light = ImageChops.add(light, grain, 1.0, -128)
    return Image.merge("RGB", [light.point(lambda v, c=c: v * c // 255) for c in colour])


def picture(seed):
    rng = random.Random(seed)
    figure = Image.new("RGB", (W, H), (128, 128, 128))
    mask = Image.new("L", (W, H), 0)
    cx, cy = rng.randrange(200, 440), rng.randrange(150, 330)
    for _ in range(rng.randrange(7, 11)):
        w, h = rng.randrange(120, 300), rng.randrange(120, 340)
        x0 = max(0, min(W - w, cx + rng.randrange(-160, 161) - w // 2))
        y0 = max(0, min(H - h, cy + rng.randrange(-160, 161) - h // 2))
        colour = tuple(rng.randrange(40, 256) for _ in range(3))
        part = shaded_part(rng, (w, h), colour)
        shape = Image.new("L", (w, h), 0)
        ImageDraw.Draw(shape).ellipse((0, 0, w - 1, h - 1), fill=255)
        figure.paste(part, (x0, y0), shape)
        mask.paste(255, (x0, y0, x0 + w, y0 + h), shape)
    # The palette first, then the figure dithered to it (quantize dithers only to a palette).
    palette = figure.quantize(COLOURS)
    dithered = figure.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG).convert("RGB")
    out = Image.new("RGB", (W, H), MAGENTA)
    out.paste(dithered, (0, 0), mask)
    return out


def main(folder, count):
    os.makedirs(os.path.join(folder, "pics"), exist_ok=True)
    names = ["part%02d" % i for i in range(count)]
    for i, name in enumerate(names):
        picture(i).save(os.path.join(folder, "pics", name + ".bmp"))
    write_scene(folder, names)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 68)
