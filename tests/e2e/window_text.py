"""The window's text in the scene's own letters: a missing picture named in Shift_JIS or in
code page 1252 is shown in the not-found message as glyphs drawn from GNU Unifont's files
(the wide ones over two cells, a wide one that would be cut by the row's end on the next row),
and a control character as the hollow box. Also the glyph helpers other window tests use."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
COLUMNS = 80
FONT_FILES = ("/usr/share/unifont/unifont_jp.hex", "/usr/share/unifont/unifont.hex")
BOX = [0, 0, 0, 0x7E] + [0x42] * 9 + [0x7E, 0, 0]
_font = {}


def glyph(ch):
    """(cells, rows) of a character as the font files give it: rows of 8 or 16 bits."""
    if not _font:
        for path in reversed(FONT_FILES):  # the first file's glyphs win
            with open(path) as f:
                for line in f:
                    point, _, rows = line.strip().partition(":")
                    _font[int(point, 16)] = rows
    rows = _font.get(ord(ch))
    if rows is None or ord(ch) < 0x20 or 0x7F <= ord(ch) < 0xA0:
        return 1, BOX
    digits = len(rows) // 16  # 16 rows of 2 or 4 hex digits
    return digits // 2, [int(rows[k:k + digits], 16) for k in range(0, len(rows), digits)]


def expected_text_page(message):
    """White pixels of message printed at row 1, column 1 of the 80-column grid."""
    pixels = {}
    at = 0
    for ch in message:
        cells, rows = glyph(ch)
        if at % COLUMNS + cells > COLUMNS:
            at += COLUMNS - at % COLUMNS
        left, top = (at % COLUMNS) * 8, (at // COLUMNS) * 16
        for y, bits in enumerate(rows):
            for x in range(cells * 8):
                if bits & (1 << (cells * 8 - 1 - x)):
                    pixels[(left + x, top + y)] = WHITE
        at += cells
    return pixels


def differences(image, expected, default):
    return sum(1 for y in range(image.size[1]) for x in range(image.size[0])
               if image.getpixel((x, y)) != expected.get((x, y), default))


def write_scene(folder, prefix, name):
    line = harness.cel("x", 0, 0)[:-1].encode("ascii") + name
    lines = [prefix, line, b"END", b"", b"1", b"0", b"0"]
    with open(os.path.join(folder, "quondata.dk"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")


# What the scene file holds, and the message the window shows for it.
CASES = [
    ("Shift_JIS", b"pics\\", "ソックス\\表示".encode("cp932"),
     "pics\\ソックス\\表示.bmp - file not found"),
    ("code page 1252", b"", "Café €™ œ".encode("cp1252"), "Café €™ œ.bmp - file not found"),
    ("a wide character at the row's end", b"", ("x" + "靴下" * 25).encode("cp932"),
     "x" + "靴下" * 25 + ".bmp - file not found"),
    ("a control character", b"", "ソ\x01".encode("cp932"), "ソ\x01.bmp - file not found"),
]


def main(binary):
    harness.require_tools()
    failed = []
    with harness.Display() as display:
        for what, prefix, name, message in CASES:
            folder = harness.temp_folder()
            write_scene(folder, prefix, name)
            run = harness.Program(binary, folder, display)
            try:
                win = run.window()
                expected = expected_text_page(message)
                try:
                    harness.wait_for(lambda: run.screenshot(win),
                                     lambda im: differences(im, expected, BLACK) == 0, timeout=10)
                    print("ok: %s" % what)
                except Exception:
                    wrong = differences(run.screenshot(win), expected, BLACK)
                    failed.append("%s: %d pixels differ" % (what, wrong))
                run.key("space")
                run.wait(10)
            finally:
                run.kill()
    assert not failed, failed


if __name__ == "__main__":
    main(sys.argv[1])
