#!/usr/bin/python3
"""Writes the hostile inputs of this folder, and (big()) the ones too large to commit.

Each input is a picture, a scene file or a track that a downloaded scene could carry. REASONS
says what each one attacks; README is written from it. Run from anywhere:
    /usr/bin/python3 tests/hostile/make_hostile.py
"""
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def file_header(offset, total=0):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, offset)


def info40(width, height, bits, compression=0, planes=1, used=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, width, height, planes, bits, compression, 0,
                       2835, 2835, used, 0)


def bmp(width, height, bits, pixels, compression=0, palette=b"", offset=None, planes=1,
        used=0, header_size=40, extra=b""):
    info = info40(width, height, bits, compression, planes, used, header_size)
    if 40 < header_size <= 124:
        info += extra.ljust(header_size - 40, b"\0")[: header_size - 40]
    else:
        info += extra
    if offset is None:
        offset = 14 + len(info) + len(palette)
    return file_header(offset) + info + palette + pixels


def grey_palette(entries):
    return b"".join(bytes((i, i, i, 0)) for i in range(entries))


RED_24 = b"\x00\x00\xff" * 4  # one 4-pixel row of 24-bit red, no padding needed


def masks(*values):
    return b"".join(struct.pack("<I", v) for v in values)


def rle(*codes):
    return bytes(codes)


# name: (reason, bytes, expectation). "blank": the reader refuses it, so the cel stays wholly
# transparent and the window shows nothing but green; "any": whatever it shows, it survives.
PICTURES = {
    "size_overflow_w_h_4.bmp": (
        "width x height x 4 wraps 32 bits (0x40000001 x 4) to a small number",
        bmp(0x40000001, 4, 32, b"\x00" * 64), "blank"),
    "size_overflow_stride_32.bmp": (
        "row stride width x 4 overflows: width 0x7FFFFFFF at 32 bits",
        bmp(0x7FFFFFFF, 1, 32, b"\x00" * 64), "blank"),
    "size_overflow_stride_24.bmp": (
        "width x 3 wraps to 2: width 0x55555556 at 24 bits",
        bmp(0x55555556, 2, 24, b"\xff" * 64), "blank"),
    "size_overflow_stride_1.bmp": (
        "width 0x7FFFFFFF at 1 bit: (width x bits + 31) overflows before the division",
        bmp(0x7FFFFFFF, 2, 1, b"\xff" * 64, palette=grey_palette(2)), "blank"),
    "size_big_file_tiny.bmp": (
        "header asks for 4096 x 4096 (an image is made) but holds one row",
        bmp(4096, 4096, 24, RED_24), "blank"),
    "height_int_min.bmp": (
        "height -2147483648: making it positive overflows",
        bmp(4, -0x80000000, 24, RED_24 * 4), "blank"),
    "width_negative.bmp": ("negative width", bmp(-4, 4, 24, RED_24 * 4), "blank"),
    "offset_past_end.bmp": (
        "pixel-data offset 0x7FFFFFF0, far past the end of the file",
        bmp(4, 4, 24, RED_24 * 4, offset=0x7FFFFFF0), "blank"),
    "offset_negative.bmp": (
        "pixel-data offset 0xFFFFFFFF (-1 if read as signed)",
        bmp(4, 4, 24, RED_24 * 4, offset=0xFFFFFFFF), "blank"),
    "offset_zero.bmp": (
        "pixel-data offset 0: the headers themselves are read as pixels",
        bmp(4, 2, 24, RED_24 * 2, offset=0), "any"),
    "palette_short_file.bmp": (
        "8 bits per pixel but the file ends after 2 of the 256 palette entries",
        file_header(14 + 40 + 1024) + info40(4, 4, 8, used=2) + grey_palette(2), "blank"),
    "palette_index_beyond.bmp": (
        "holds 2 palette entries (colour count 2) while the pixels use index 255",
        bmp(4, 4, 8, b"\xff" * 16, palette=grey_palette(2), used=2), "any"),
    "palette_index_beyond_4bit.bmp": (
        "4 bits per pixel, 1 palette entry held, pixels use index 15",
        bmp(8, 2, 4, b"\xff" * 8, palette=grey_palette(1), used=1), "any"),
    "masks_zero.bmp": (
        "compression 3 at 32 bits with all three masks 0 (no lowest set bit)",
        bmp(4, 4, 32, b"\x7f" * 64, compression=3, extra=masks(0, 0, 0)), "any"),
    "masks_zero_v5.bmp": (
        "124-byte header, compression 3, red, green, blue and alpha masks all 0",
        bmp(4, 4, 32, b"\x7f" * 64, compression=3, header_size=124,
            extra=masks(0, 0, 0, 0)), "any"),
    "masks_overlapping.bmp": (
        "32-bit masks that overlap and fill every bit (FFFFFFFF each, alpha too)",
        bmp(4, 4, 32, b"\x5a" * 64, compression=3, header_size=56,
            extra=masks(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)), "any"),
    "masks_narrow.bmp": (
        "16-bit masks of 1, 2 and 3 bits (widening assumes 4 or more)",
        bmp(4, 4, 16, b"\xff" * 32, compression=3, extra=masks(0x1, 0x6, 0x38)), "any"),
    "masks_top_bit.bmp": (
        "masks at the top bit (shift 31) and above a 16-bit value",
        bmp(4, 4, 16, b"\xff" * 32, compression=3,
            extra=masks(0x80000000, 0xFFFF0000, 0x00010000)), "any"),
    "bits_0.bmp": ("bit count 0", bmp(4, 4, 0, b"\x00" * 16), "blank"),
    "bits_7.bmp": ("bit count 7 (palette of 128)", bmp(4, 4, 7, b"\x00" * 16,
                                                      palette=grey_palette(128)), "any"),
    "bits_64.bmp": ("bit count 64", bmp(4, 4, 64, b"\x00" * 128), "blank"),
    "bits_65535.bmp": ("bit count 65535", bmp(4, 4, 65535, b"\x00" * 128), "blank"),
    "header_size_lies_124.bmp": (
        "info header size 124 but the file ends right after 40 bytes of it",
        file_header(138) + info40(4, 4, 24, size=124), "blank"),
    "header_size_lies_40.bmp": (
        "info header size 40 but the file ends 16 bytes into it",
        (file_header(54) + info40(4, 4, 24))[:30], "blank"),
    "header_size_huge.bmp": (
        "info header size 0xFFFFFFF0",
        bmp(4, 4, 24, RED_24 * 4, header_size=0xFFFFFFF0), "blank"),
    "header_size_64.bmp": ("info header size 64 (not accepted)",
                           bmp(4, 4, 24, RED_24 * 4, header_size=64), "blank"),
    "header_core_short.bmp": (
        "12-byte core header, 8 bits, file ends inside the 3-byte palette",
        file_header(14 + 12 + 768) + struct.pack("<IHHHH", 12, 4, 4, 1, 8) + b"\x01\x02\x03" * 5,
        "blank"),
    "header_only_b.bmp": ("just the byte B", b"B", "blank"),
    "header_only_bm.bmp": ("just BM", b"BM", "blank"),
    "empty.bmp": ("an empty file", b"", "blank"),
    "not_a_picture.bmp": ("text with a .bmp name", b"this is not a picture\n" * 3, "blank"),
    "pixels_cut_short.bmp": (
        "a 4 x 4 24-bit picture cut off after one and a half rows",
        bmp(4, 4, 24, RED_24 + RED_24[:6]), "any"),
    "rle8_run_past_row.bmp": (
        "8-bit run-length: a run of 255 pixels in a 4-pixel row",
        bmp(4, 4, 8, rle(255, 1, 0, 0, 0, 1), compression=1, palette=grey_palette(256)), "any"),
    "rle8_past_picture.bmp": (
        "8-bit run-length: 64 end-of-line codes in a 4-row picture, then more runs",
        bmp(4, 4, 8, rle(*([4, 1, 0, 0] * 64), 4, 1, 0, 1), compression=1,
            palette=grey_palette(256)), "any"),
    "rle8_delta_beyond.bmp": (
        "8-bit run-length: a delta of (255, 255) from inside a 4 x 4 picture, then a run",
        bmp(4, 4, 8, rle(0, 2, 255, 255, 4, 1, 0, 2, 255, 255, 0, 1), compression=1,
            palette=grey_palette(256)), "any"),
    "rle8_absolute_past_end.bmp": (
        "8-bit run-length: absolute mode announcing 255 bytes where 3 remain",
        bmp(4, 4, 8, rle(0, 255, 1, 2, 3), compression=1, palette=grey_palette(256)), "any"),
    "rle4_run_past_row.bmp": (
        "4-bit run-length: runs of 255 and absolute runs longer than the row",
        bmp(4, 4, 4, rle(255, 0x12, 0, 200, 0x12, 0x34, 0, 0, 0, 1), compression=2,
            palette=grey_palette(16)), "any"),
    "rle4_delta_beyond.bmp": (
        "4-bit run-length: deltas far past the right and the top",
        bmp(4, 4, 4, rle(0, 2, 200, 0, 2, 0x11, 0, 2, 0, 200, 2, 0x11, 0, 1), compression=2,
            palette=grey_palette(16)), "any"),
    "rle_top_down.bmp": (
        "run-length picture stored top down (negative height)",
        bmp(4, -4, 8, rle(4, 1, 0, 1), compression=1, palette=grey_palette(256)), "blank"),
    "compression_4.bmp": ("compression 4 (JPEG inside)", bmp(4, 4, 24, RED_24 * 4,
                                                             compression=4), "blank"),
    "compression_huge.bmp": ("compression 0xFFFFFFFF", bmp(4, 4, 24, RED_24 * 4,
                                                           compression=0xFFFFFFFF), "blank"),
    "planes_2.bmp": ("planes 2", bmp(4, 4, 24, RED_24 * 4, planes=2), "blank"),
}

# Scene files that are committed; each is run as quondata.dk with the picture ok.bmp beside
# it (a 4 x 4 red picture, shown at 300, 200).
OK_CEL = (b"300 200 " + b"999   0 " * 9 + b"  1   0 ").ljust(88) + b"ok"


def junk(seed, size):
    rng = random.Random(seed)
    return bytes(rng.randrange(256) for _ in range(size))


SCENES = {
    "nul_bytes.dk": (
        "zero bytes in the prefix, the numbers, a name and the lines after END",
        b"\0\n" + b"\0\0\0 \0\0" + OK_CEL[6:] + b"\n" + OK_CEL.replace(b"ok", b"ok\0x")
        + b"\nEND\0\nEND\n\0\n\0 2\n1\0\n2\0\n\0.mp3\0\n", "stop"),
    "no_line_end.dk": (
        "one line and no line end: every cel line is empty, so .bmp is loaded until the "
        "257th cel line ends the program with error 6",
        b"pics-", "error6"),
    "cr_only.dk": (
        "lines ended by CR alone: the whole file is one line, the picture prefix, so the "
        "picture of the empty cel line after it is missing",
        b"pics-\r" + OK_CEL + b"\rEND\r\r1\r0\r0\r", "stop"),
    "missing_end.dk": (
        "cel lines and no END: the empty lines after the end name .bmp, which is missing",
        b"\n" + OK_CEL + b"\n" + OK_CEL + b"\n", "stop"),
    "extreme_offsets.dk": (
        "offsets of 2147483647 and -2147483648 put every cel far outside the 32-bit middle; "
        "the pointer then moves and drags over the window",
        b"\n" + OK_CEL.replace(b"  1   0 ", b"  1   1 ") + b"\n" + OK_CEL + b"\nEND\n\n11\n"
        b"2147483647\n-2147483648\n", "green"),
    "binary_junk.dk": ("4 KB of random bytes", junk(1, 4096), "survive"),
    "binary_junk_lines.dk": (
        "random bytes cut into lines, after a good first cel and END",
        b"\n" + OK_CEL + b"\nEND\n" + junk(2, 3000).replace(b"\n", b"").replace(b".mp3", b"")
        + b"\n", "run"),
}

# Tracks: each is the one track of a scene whose cel has a fix, so that a press plays it.
TRACKS = {
    "track_empty.mp3": ("an empty file", lambda: b""),
    "track_not_mp3.mp3": ("text with an .mp3 name", lambda: b"not an mp3, just words\n" * 8),
    "track_id3_lies.mp3": (
        "an ID3v2 header claiming a 256 MB tag, then nothing",
        lambda: b"ID3\x04\x00\x00\x7f\x7f\x7f\x7f"),
    "track_frame_junk.mp3": (
        "MPEG frame sync words followed by random bytes",
        lambda: b"".join(b"\xff\xfb\x90\x64" + junk(k, 400) for k in range(4))),
}
CUT_TRACK = ("track_cut_short.mp3", "a real MP3 cut off in the middle of its second frame")

# Made at test time by big(): too large to commit.
BIG = {
    "line_10mb.dk": "a 10 MB line after END among the track lines",
    "line_10mb_number.dk": "a 10 MB line of digits as the set count line",
    "tracks_100000.dk": "100 000 track lines, all naming one empty MP3",
}


def big(folder):
    """Writes the BIG scene files into folder and returns their names."""
    head = b"\n" + OK_CEL + b"\nEND\n\n1\n0\n0\n"
    with open(os.path.join(folder, "line_10mb.dk"), "wb") as f:
        f.write(head + b"x" * (10 << 20) + b"\nafter.txt\n")
    with open(os.path.join(folder, "line_10mb_number.dk"), "wb") as f:
        f.write(b"\n" + OK_CEL + b"\nEND\n\n" + b"7" * (10 << 20) + b"\n0\n0\n")
    with open(os.path.join(folder, "tracks_100000.dk"), "wb") as f:
        f.write(head + b"track_empty.mp3\n" * 100000)
    return sorted(BIG)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def readme():
    lines = ["Hostile inputs, each run through the real program by tests/e2e/hostile_inputs.py,",
             "and through the fuzzers' checks by tests/test_regress.cpp. Written by",
             "make_hostile.py (the big ones only at test time). Expected: no crash, no",
             "sanitizer report, start-up within seconds; \"blank\" pictures leave their cel",
             "wholly transparent.", "", "| file | attacks | expected |", "|---|---|---|"]
    for name, (reason, _, expect) in sorted(PICTURES.items()):
        lines.append("| %s | %s | %s |" % (name, reason, expect))
    for name, (reason, _, expect) in sorted(SCENES.items()):
        lines.append("| %s | %s | %s |" % (name, reason, expect))
    for name, (reason, _) in sorted(TRACKS.items()):
        lines.append("| %s | %s | silent track |" % (name, reason))
    lines.append("| %s | %s | silent or partly played track |" % CUT_TRACK)
    for name, reason in sorted(BIG.items()):
        lines.append("| %s (made at test time) | %s | runs |" % (name, reason))
    return "\n".join(lines) + "\n"


def main():
    for name, (_, data, _) in PICTURES.items():
        write(name, data)
    for name, (_, data, _) in SCENES.items():
        write(name, data)
    for name, (_, make) in TRACKS.items():
        write(name, make())
    write("README.md", readme().encode())
    # The cut track comes from sox and lame when they are here; it is committed, so a
    # machine without them keeps the existing one.
    cut = os.path.join(HERE, CUT_TRACK[0])
    if not os.path.exists(cut) and os.system(
            "sox -n -r 8000 -c 1 /tmp/dolvan-tone.mp3 synth 0.5 sine 440 2>/dev/null") == 0:
        with open("/tmp/dolvan-tone.mp3", "rb") as f:
            data = f.read()
        write(CUT_TRACK[0], data[: min(len(data) // 2, 700)])
        os.remove("/tmp/dolvan-tone.mp3")


if __name__ == "__main__":
    sys.exit(main())
