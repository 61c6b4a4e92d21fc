"""Writes the big-scene workload: 256 full-window cels (640 x 480, 24-bit BMP, about half
magenta in blobs that vary from cel to cel) and its quondata.dk, into a folder.

    /usr/bin/python3 bench/make_big_scene.py /tmp/big [count]
"""
import os
import random
import struct
import sys

W, H = 640, 480
MAGENTA = b"\xff\x00\xff"


def picture(seed):
    rng = random.Random(seed)
    # Opaque bands: each row holds one to four runs whose edges drift from row to row.
    runs = [[rng.randrange(W), rng.randrange(40, 200)] for _ in range(rng.randrange(1, 5))]
    colour = bytes([rng.randrange(256), rng.randrange(256), rng.randrange(200)])
    rows = []
    for y in range(H):
        row = bytearray(MAGENTA * W)
        for run in runs:
            run[0] = (run[0] + rng.randrange(-3, 4)) % W
            run[1] = max(20, min(300, run[1] + rng.randrange(-4, 5)))
            a, b = run[0], min(W, run[0] + run[1])
            row[3 * a:3 * b] = colour * (b - a)
        rows.append(bytes(row))
    data = b"".join(reversed(rows))  # bottom row first
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def write_scene(folder, names):
    """quondata.dk for pics/NAME.bmp of each name: three columns of cels each, one set."""
    lines = ["pics/"]
    for i, name in enumerate(names):
        x, y = (i * 37) % 190 - 95, (i * 53) % 150 - 75
        pairs = [(x, y)] + [(999, 0)] * 9 + [(1 + i % 8, 0)]
        lines.append("".join("%3d %3d " % p for p in pairs) + name)
    lines += ["END", "", "1", "0", "0"]
    with open(os.path.join(folder, "quondata.dk"), "w") as f:
        f.write("\r\n".join(lines) + "\r\n")


def main(folder, count):
    os.makedirs(os.path.join(folder, "pics"), exist_ok=True)
    names = ["cel%03d" % i for i in range(count)]
    for i, name in enumerate(names):
        with open(os.path.join(folder, "pics", name + ".bmp"), "wb") as f:
            f.write(picture(i))
    write_scene(folder, names)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 256)
