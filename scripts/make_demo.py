#!/usr/bin/python3
"""Draws the demo scene's pictures from shapes and writes demo/quondata.dk.

Run with Debian's /usr/bin/python3 (it has Pillow):  /usr/bin/python3 scripts/make_demo.py
Writes demo/pics/*.bmp (24-bit, uncompressed, bottom row first), demo/quondata.dk, and with
--preview DIR one PNG per set, composed the way the viewer draws them.

Every piece is drawn four times larger on a transparent layer in its place on the dressed
figure, shrunk, and cut to its own box; what stays transparent becomes magenta.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

W, H = 640, 480
K = 4  # drawing scale
MAGENTA = (255, 0, 255)
GREEN = (0, 255, 0)
INK = (58, 40, 40)
LINE = 2  # outline width at viewer scale

SKIN = (246, 206, 172)
SKIN_SHADE = (232, 178, 140)
HAIR = (112, 62, 36)
HAIR_LIGHT = (146, 88, 52)
CHEEK = (244, 160, 150)


def s(v):
    return v * K


def pts(points):
    return [(s(x), s(y)) for x, y in points]


def box(x0, y0, x1, y1):
    return [s(x0), s(y0), s(x1), s(y1)]


def poly(d, points, fill, outline=INK, width=LINE):
    d.polygon(pts(points), fill=fill)
    if outline:
        d.line(pts(points + points[:1]), fill=outline, width=s(width), joint="curve")


def oval(d, b, fill, outline=INK, width=LINE):
    d.ellipse(box(*b), fill=fill, outline=outline, width=s(width) if outline else 0)


def line(d, points, fill=INK, width=LINE):
    d.line(pts(points), fill=fill, width=s(width), joint="curve")
    for x, y in (points[0], points[-1]):
        r = width / 2
        d.ellipse(box(x - r, y - r, x + r, y + r), fill=fill)


def limb(d, points, width, fill, outline=INK):
    """A rounded limb along a path: an outlined thick line."""
    line(d, points, outline, width + 2 * LINE)
    line(d, points, fill, width)


def arc_points(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def mirror(points, cx=320):
    return [(2 * cx - x, y) for x, y in points]


# ---- the figure -------------------------------------------------------------------------

ARM_L = [(281, 133), (270, 214), (264, 288)]
LEG_L = [(304, 262), (307, 330), (307, 418)]


def draw_body(d):
    # ground shadow, a darker green the figure stands on
    d.ellipse(box(258, 430, 382, 454), fill=(20, 170, 40))
    # hair at the back
    poly(d, [(286, 64), (282, 112), (296, 120), (344, 120), (358, 112), (354, 64)], HAIR)
    oval(d, (284, 26, 356, 104), HAIR)
    # arms, legs, neck
    for side in (ARM_L, mirror(ARM_L)):
        limb(d, side, 16, SKIN)
    for side in (LEG_L, mirror(LEG_L)):
        limb(d, side, 22, SKIN)
    for x in (262, 378):
        oval(d, (x - 10, 286, x + 10, 310), SKIN)
    for foot in ((288, 414, 314, 438), (326, 414, 352, 438)):
        oval(d, foot, SKIN)
    poly(d, [(311, 94), (329, 94), (330, 126), (310, 126)], SKIN)
    # torso in a plain lilac leotard
    torso = [(286, 122), (354, 122), (360, 134), (352, 168), (346, 206), (354, 252),
             (340, 270), (320, 274), (300, 270), (286, 252), (294, 206), (288, 168), (280, 134)]
    poly(d, torso, SKIN)
    suit = [(292, 140), (348, 140), (352, 150), (346, 206), (354, 252), (340, 270),
            (320, 276), (300, 270), (286, 252), (294, 206), (288, 150)]
    poly(d, suit, (214, 200, 236))
    line(d, [(300, 140), (300, 124)], (214, 200, 236), 5)
    line(d, [(340, 140), (340, 124)], (214, 200, 236), 5)
    # head
    oval(d, (291, 34, 349, 104), SKIN)
    oval(d, (284, 62, 296, 80), SKIN)
    oval(d, (344, 62, 356, 80), SKIN)
    # fringe
    fringe = arc_points(320, 66, 33, 38, 180, 360)
    bottom = []
    for k in range(7):
        x0 = 350 - k * 60 / 6
        bottom.append((x0, 56 + (6 if k % 2 else 0)))
    poly(d, fringe + [(353, 70)] + bottom + [(287, 70)], HAIR)
    line(d, [(300, 40), (312, 36), (326, 36)], HAIR_LIGHT, 3)
    # face
    for x in (307, 333):
        oval(d, (x - 5, 64, x + 5, 77), (50, 40, 60), None)
        oval(d, (x - 2, 66, x + 1, 70), (255, 255, 255), None)
        line(d, [(x - 6, 60), (x, 58), (x + 6, 60)], HAIR, 2)
    oval(d, (297, 78, 307, 86), CHEEK, None)
    oval(d, (333, 78, 343, 86), CHEEK, None)
    line(d, [(318, 80), (320, 82), (322, 80)], SKIN_SHADE, 2)
    line(d, arc_points(320, 86, 7, 5, 20, 160, 10), (170, 60, 70), 2)


# ---- clothes ----------------------------------------------------------------------------

WHITE = (252, 252, 246)
SKY = (150, 196, 240)
NAVY = (40, 56, 110)
DENIM = (64, 98, 164)
SUN = (255, 212, 66)
PLUM = (128, 66, 150)
BROWN = (128, 76, 38)
GOLD = (236, 186, 32)
RED = (206, 44, 56)
ROSE = (232, 84, 128)
STRAW = (236, 204, 120)


def draw_blouse(d):
    for side in (1, -1):
        sleeve = [(290, 122), (280, 126), (268, 168), (288, 174), (296, 140)]
        poly(d, sleeve if side == 1 else mirror(sleeve), WHITE)
    body = [(290, 120), (350, 120), (356, 134), (350, 168), (348, 206), (354, 236),
            (286, 236), (292, 206), (290, 168), (284, 134)]
    poly(d, body, WHITE)
    for y in range(152, 232, 18):
        oval(d, (318, y, 322, y + 4), SKY, None)
    for side in (1, -1):
        collar = [(320, 126), (306, 118), (298, 122), (304, 138)]
        poly(d, collar if side == 1 else mirror(collar), SKY)
    for y in (170, 171):
        line(d, [(270, y), (287, y + 4)], SKY, 3)
        line(d, mirror([(270, y), (287, y + 4)]), SKY, 3)


def draw_skirt(d):
    hem = arc_points(320, 318, 56, 10, 0, 180, 16)
    skirt = [(294, 206), (346, 206), (350, 218), (376, 316)] + hem + [(264, 316), (290, 218)]
    poly(d, skirt, NAVY)
    for x, y in ((300, 236), (330, 228), (316, 262), (290, 286), (344, 270), (278, 306),
                 (306, 300), (336, 302), (360, 300), (322, 320)):
        oval(d, (x - 3, y - 3, x + 3, y + 3), WHITE, None)
    for x0, x1 in ((306, 298), (334, 342)):
        line(d, [(x0, 220), (x1, 316)], (30, 42, 86), 2)
    poly(d, [(293, 204), (347, 204), (349, 216), (291, 216)], (30, 42, 86))


def draw_trousers(d):
    for side in (1, -1):
        leg = [(290, 206), (322, 206), (324, 268), (319, 424), (293, 424), (288, 268)]
        poly(d, leg if side == 1 else mirror(leg), DENIM)
    poly(d, [(290, 204), (350, 204), (352, 216), (288, 216)], (48, 78, 138))
    line(d, [(320, 216), (320, 250)], (42, 66, 120), 2)
    for side in (1, -1):
        seam = [(302, 280), (306, 420)]
        line(d, seam if side == 1 else mirror(seam), (110, 146, 206), 2)
        cuff = [(293, 412), (319, 412)]
        line(d, cuff if side == 1 else mirror(cuff), (110, 146, 206), 3)


def draw_dress(d):
    for side in (1, -1):
        strap = [(300, 124), (306, 124), (308, 146), (300, 146)]
        poly(d, strap if side == 1 else mirror(strap), SUN)
    hem = arc_points(320, 332, 66, 12, 0, 180, 18)
    dress = [(292, 142), (348, 142), (352, 166), (346, 206), (386, 330)] + hem + \
            [(254, 330), (294, 206), (288, 166)]
    poly(d, dress, SUN)
    line(d, [(294, 206), (346, 206)], (230, 160, 30), 3)
    for x, y in ((306, 166), (334, 182), (300, 236), (336, 246), (318, 280), (284, 300),
                 (352, 296), (270, 326), (312, 322), (364, 324), (320, 218)):
        for a in range(0, 360, 72):
            cx, cy = x + 4 * math.cos(math.radians(a)), y + 4 * math.sin(math.radians(a))
            oval(d, (cx - 3, cy - 3, cx + 3, cy + 3), WHITE, None)
        oval(d, (x - 2, y - 2, x + 2, y + 2), (240, 130, 40), None)


def draw_jacket(d):
    for side in (1, -1):
        sleeve = [(288, 122), (276, 126), (264, 210), (256, 282), (274, 286), (282, 214),
                  (296, 150)]
        panel = [(290, 118), (314, 124), (312, 170), (304, 214), (300, 262), (282, 262),
                 (288, 214), (288, 168), (280, 134)]
        lapel = [(314, 124), (300, 122), (298, 140), (312, 172)]
        poly(d, sleeve if side == 1 else mirror(sleeve), PLUM)
        poly(d, panel if side == 1 else mirror(panel), PLUM)
        poly(d, lapel if side == 1 else mirror(lapel), (160, 96, 182))
        cuff = [(256, 272), (275, 276)]
        line(d, cuff if side == 1 else mirror(cuff), (160, 96, 182), 4)
        pocket = [(286, 236), (298, 236)]
        line(d, pocket if side == 1 else mirror(pocket), (92, 44, 110), 2)
    for y in (186, 210, 234):
        oval(d, (300, y, 306, y + 6), GOLD)


def draw_belt(d):
    poly(d, [(288, 202), (352, 202), (352, 214), (288, 214)], BROWN)
    poly(d, [(312, 199), (328, 199), (328, 217), (312, 217)], GOLD)
    poly(d, [(316, 203), (324, 203), (324, 213), (316, 213)], BROWN, None)
    for x in (336, 342):
        oval(d, (x - 1, 207, x + 1, 209), (70, 40, 20), None)


def draw_bobble_hat(d):
    oval(d, (306, 6, 334, 32), WHITE)
    dome = arc_points(320, 56, 36, 42, 180, 360)
    poly(d, dome, RED)
    for k in range(1, 4):
        y = 56 - k * 10
        half = 36 * math.sqrt(max(0.0, 1 - ((56 - y) / 42) ** 2))
        line(d, [(320 - half + 2, y), (320 + half - 2, y)], WHITE, 3)
    poly(d, [(282, 50), (358, 50), (358, 64), (282, 64)], WHITE)
    for x in range(288, 356, 8):
        line(d, [(x, 52), (x, 62)], (220, 220, 214), 2)


def draw_sun_hat(d):
    oval(d, (258, 40, 382, 66), STRAW)
    poly(d, arc_points(320, 54, 30, 40, 180, 360), STRAW)
    poly(d, [(290, 42), (350, 42), (350, 52), (290, 52)], ROSE)
    for bow in ([(352, 46), (364, 38), (366, 56)], [(352, 46), (360, 60), (348, 62)]):
        poly(d, bow, ROSE)
    for k in range(4):
        line(d, arc_points(320, 53, 46 + 4 * k, 8 + k, 10, 170, 12), (214, 178, 90), 1)


def draw_scarf(d):
    stripes = [RED, WHITE]
    wrap = [(302, 108), (338, 108), (342, 124), (298, 124)]
    poly(d, wrap, RED)
    tail = [(324, 118), (340, 118), (336, 206), (318, 206)]
    poly(d, tail, RED)
    for k, y in enumerate(range(134, 200, 14)):
        line(d, [(323 + 0.05 * (y - 118), y), (340 - 0.05 * (y - 118), y)], stripes[1], 4)
    for x in range(318, 338, 4):
        line(d, [(x + 1, 206), (x + 1, 214)], RED, 2)
    line(d, [(304, 116), (336, 116)], WHITE, 3)


def draw_necklace(d):
    line(d, arc_points(320, 116, 14, 18, 10, 170, 20), GOLD, 2)
    heart = [(320, 146), (313, 138), (313, 133), (317, 131), (320, 134), (323, 131),
             (327, 133), (327, 138)]
    poly(d, heart, ROSE, INK, 1)


def draw_sunglasses(d):
    for x in (307, 333):
        oval(d, (x - 11, 61, x + 11, 77), (36, 36, 48), INK, 2)
        oval(d, (x - 7, 64, x - 2, 68), (110, 110, 140), None)
    line(d, [(318, 67), (322, 67)], INK, 2)
    line(d, [(296, 67), (288, 66)], INK, 2)
    line(d, [(344, 67), (352, 66)], INK, 2)


def draw_bag(d):
    line(d, arc_points(380, 312, 13, 18, 180, 360, 16), (120, 20, 60), 3)
    poly(d, [(360, 310), (400, 310), (404, 348), (356, 348)], (194, 24, 91))
    poly(d, [(360, 310), (400, 310), (396, 326), (364, 326)], (226, 64, 130))
    oval(d, (377, 322, 383, 328), GOLD)


def draw_shoe(d, x):
    shoe = arc_points(x, 430, 15, 10, 180, 360, 14) + [(x + 15, 436), (x - 15, 436)]
    poly(d, shoe, RED)
    line(d, [(x - 10, 423), (x + 10, 423)], (150, 24, 32), 3)
    oval(d, (x + 4, 421, x + 8, 425), GOLD, None)


def draw_boot(d, x):
    shaft = [(x - 12, 350), (x + 12, 350), (x + 11, 426), (x + 16, 428), (x + 16, 440),
             (x - 14, 440), (x - 13, 426)]
    poly(d, shaft, (96, 58, 30))
    poly(d, [(x - 13, 346), (x + 13, 346), (x + 13, 360), (x - 13, 360)], (236, 228, 214))
    line(d, [(x - 14, 436), (x + 16, 436)], (60, 36, 18), 3)


def draw_socks(d):
    for x in (307, 333):
        poly(d, [(x - 11, 340), (x + 11, 340), (x + 10, 426), (x - 10, 426)], WHITE)
        line(d, [(x - 10, 346), (x + 10, 346)], SKY, 3)
        line(d, [(x - 10, 352), (x + 10, 352)], SKY, 3)


# Front to back: cel 1 first. Each: picture name, group, fix, drawing.
PIECES = [
    ("bag", 10, 0, draw_bag),
    ("glasses", 11, 0, draw_sunglasses),
    ("scarf", 12, 0, draw_scarf),
    ("necklace", 13, 0, draw_necklace),
    ("jacket", 14, 0, draw_jacket),
    ("belt", 15, 3, draw_belt),
    ("bobble", 16, 0, draw_bobble_hat),
    ("sunhat", 17, 0, draw_sun_hat),
    ("blouse", 18, 0, draw_blouse),
    ("dress", 19, 0, draw_dress),
    ("skirt", 20, 0, draw_skirt),
    ("trousers", 21, 0, draw_trousers),
    ("shoe_l", 22, 0, lambda d: draw_shoe(d, 302)),
    ("shoe_r", 22, 0, lambda d: draw_shoe(d, 338)),
    ("boot_l", 23, 0, lambda d: draw_boot(d, 305)),
    ("boot_r", 23, 0, lambda d: draw_boot(d, 335)),
    ("socks", 24, 0, draw_socks),
    ("figure", 1, 99, draw_body),
]

# Which pieces each set shows on the figure; set 1 lays everything out beside it.
DRESSED = {
    0: {"blouse", "skirt", "belt", "necklace", "socks", "shoe_l", "shoe_r", "bag"},
    2: {"dress", "sunhat", "glasses", "shoe_l", "shoe_r", "bag", "belt"},
    3: {"blouse", "trousers", "jacket", "scarf", "bobble", "boot_l", "boot_r", "belt"},
}
SET_COUNT = 4

# Set 1: where each piece lies beside the undressed figure (top-left corners).
LAID_OUT = {
    "jacket": (8, 12), "blouse": (132, 12), "scarf": (204, 326),
    "dress": (8, 196), "skirt": (128, 168), "belt": (130, 300),
    "bobble": (480, 8), "sunhat": (510, 60), "glasses": (412, 20),
    "trousers": (412, 84), "necklace": (418, 44), "bag": (584, 122),
    "shoe_l": (500, 420), "shoe_r": (540, 420), "boot_l": (504, 300), "boot_r": (560, 300),
    "socks": (584, 190),
}


def render(draw):
    layer = Image.new("RGBA", (W * K, H * K), (0, 0, 0, 0))
    draw(ImageDraw.Draw(layer))
    small = layer.resize((W, H), Image.BOX)
    mask = small.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
    left, top, right, bottom = mask.getbbox()
    picture = Image.new("RGB", (W, H), MAGENTA)
    picture.paste(small.convert("RGB"), mask=mask)
    picture = picture.crop((left, top, right, bottom))
    # A drawn pixel that happens to be magenta would be a hole: nudge it.
    px = picture.load()
    cut = mask.crop((left, top, right, bottom)).load()
    for y in range(picture.height):
        for x in range(picture.width):
            if cut[x, y] and px[x, y] == MAGENTA:
                px[x, y] = (255, 0, 254)
    return picture, (left, top)


def cel_line(positions, group, fix, name):
    fields = "".join("%3d %3d " % p for p in positions)
    line = fields + "%3d %3d " % (group, fix) + name
    assert len(fields) == 80 and line[88:] == name
    return line


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo")
    preview = sys.argv[sys.argv.index("--preview") + 1] if "--preview" in sys.argv else None
    os.makedirs(os.path.join(root, "pics"), exist_ok=True)
    cels = []
    for name, group, fix, draw in PIECES:
        picture, dressed = render(draw)
        picture.save(os.path.join(root, "pics", name + ".bmp"), "BMP")
        positions = []
        for set_number in range(10):
            if name == "figure" and set_number < SET_COUNT:
                positions.append(dressed)
            elif set_number == 1:
                positions.append(LAID_OUT[name])
            elif name in DRESSED.get(set_number, ()):
                positions.append(dressed)
            else:
                positions.append((999, 0))
        cels.append((name, group, fix, picture, positions))

    lines = ["pics/"]
    lines += [cel_line(pos, group, fix, name) for name, group, fix, _, pos in cels]
    lines += ["END", "music/", str(SET_COUNT), "0", "0",
              "A demo scene for dolvan, drawn by scripts/make_demo.py.",
              "waltz.mp3", "polka.mp3", "lullaby.mp3"]
    with open(os.path.join(root, "quondata.dk"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")

    if preview:
        os.makedirs(preview, exist_ok=True)
        for set_number in range(SET_COUNT):
            frame = Image.new("RGB", (W, H), GREEN)
            for name, _, _, picture, positions in reversed(cels):
                x, y = positions[set_number]
                if x == 999:
                    continue
                mask = Image.new("L", picture.size, 0)
                src, dst = picture.load(), mask.load()
                for py in range(picture.height):
                    for px in range(picture.width):
                        dst[px, py] = 0 if src[px, py] == MAGENTA else 255
                frame.paste(picture, (x, y), mask)
            frame.save(os.path.join(preview, "set%d.png" % set_number))
    for name, _, _, picture, pos in cels:
        print("%-9s %3dx%-3d dressed at %s" % (name, picture.width, picture.height, pos[0]))


if __name__ == "__main__":
    main()
