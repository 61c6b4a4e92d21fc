#!/usr/bin/python3
"""Writes the text font's glyph tables (a C++ source) from GNU Unifont, at build time.

Usage: python3 scripts/make_font.py CODE_PAGE_DATA UNIFONT_HEX UNIFONT_JP_HEX OUT [WIDE_ROWS]

The characters are those a scene's names can hold in the encodings the viewer reads besides
UTF-8: printable ASCII and every character of code pages 1252 and 932 (Latin-1, the Windows
extras, the half-width katakana, JIS X 0208 and Windows' additions), read from the names
room's own tables (names/table/code_page_data.cpp, glibc's conversions), so the font knows
exactly what the names convert to. A name in UTF-8 beyond these shows the hollow box.

Glyphs come from Debian's package unifont: unifont_jp.hex first, whose Han characters have
their Japanese forms (the scenes were mostly made in Japan), else unifont.hex. A glyph of 32
hex digits is 8 x 16 (one cell), one of 64 is 16 x 16 (two cells). Characters neither file
has (the user-defined area of code page 932) are left out and show the hollow box.

With WIDE_ROWS (the web page's build), the wide glyphs' rows go to that file instead, 32 bytes
a glyph in the order of their code points, and the source holds their code points and the
rows' FNV-1a: the page fetches them apart from the program (pixels/web/font_rows.cpp), which
checks that they are the rows it was built with. Otherwise the source gives them itself.
"""
import re
import sys

CONTROL = set(range(0x00, 0x20)) | set(range(0x7F, 0xA0))


def read_hex(path):
    glyphs = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            point, _, rows = line.strip().partition(":")
            if rows:
                glyphs[int(point, 16)] = rows
    return glyphs


def code_page_characters(path):
    """Every character the compiled code page tables hold."""
    text = open(path, encoding="utf-8").read()
    points = set()
    for literal in re.findall(r'u"((?:[^"\\]|\\.)*)"', text):
        decoded = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), literal)
        decoded = re.sub(r"\\(.)", r"\1", decoded)
        points.update(ord(c) for c in decoded)
    return {p for p in points if p not in (0, 0xFFFF) and p not in CONTROL}


def rows_literal(rows):
    return "{" + ",".join("0x" + rows[k:k + 2] for k in range(0, len(rows), 2)) + "}"


def write_table(f, name, glyphs, size):
    """The glyphs' code points, and their rows of size bytes unless size is 0."""
    f.write("const uint16_t %s_POINTS[%d] = {\n" % (name, len(glyphs)))
    for k in range(0, len(glyphs), 12):
        f.write("    " + ",".join("0x%04X" % p for p, _ in glyphs[k:k + 12]) + ",\n")
    f.write("};\n")
    if size == 0:
        return
    f.write("const uint8_t %s_ROWS[%d][%d] = {\n" % (name, len(glyphs), size))
    for point, rows in glyphs:
        f.write("    %s, // U+%04X\n" % (rows_literal(rows), point))
    f.write("};\n")


def fnv1a(data):
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


def main(code_page_data, unifont, unifont_jp, out, wide_rows=None):
    base, japanese = read_hex(unifont), read_hex(unifont_jp)
    wanted = code_page_characters(code_page_data) | set(range(0x20, 0x7F))
    narrow, wide = [], []
    for point in sorted(wanted):
        rows = japanese.get(point) or base.get(point)
        if rows is None:
            continue
        (narrow if len(rows) == 32 else wide).append((point, rows))
    with open(out, "w", encoding="ascii") as f:
        f.write("// The text font's glyphs, from GNU Unifont; written by scripts/make_font.py.\n")
        f.write('#include "pixels/font_tables.h"\n\n')
        f.write("// clang-format off\n")
        write_table(f, "NARROW", narrow, 16)
        write_table(f, "WIDE", wide, 32 if wide_rows is None else 0)
        f.write("// clang-format on\n\n")
        f.write("const FontTable NARROW_GLYPHS = {NARROW_POINTS, NARROW_ROWS[0], %d};\n"
                % len(narrow))
        rows = bytes.fromhex("".join(r for _, r in wide))
        if wide_rows is None:
            f.write("const FontTable WIDE_GLYPHS = {WIDE_POINTS, WIDE_ROWS[0], %d};\n"
                    % len(wide))
            f.write("const uint32_t WIDE_ROWS_SUM = 0x%08X;\n\n" % fnv1a(rows))
            f.write("const uint8_t* wideGlyphRows() {\n    return WIDE_GLYPHS.rows;\n}\n")
        else:
            f.write("const FontTable WIDE_GLYPHS = {WIDE_POINTS, nullptr, %d};\n" % len(wide))
            f.write("const uint32_t WIDE_ROWS_SUM = 0x%08X;\n" % fnv1a(rows))
    if wide_rows is not None:
        with open(wide_rows, "wb") as f:
            f.write(rows)
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
