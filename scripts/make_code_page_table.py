#!/usr/bin/python3
"""Writes names/table/code_page_data.cpp, the web page's code page tables, from the C
library's own (glibc's iconv: CP932 and WINDOWS-1252), so the web build converts names as the
Linux build does. Run it from the source folder: /usr/bin/python3 scripts/make_code_page_table.py
"""
import ctypes
import ctypes.util
import sys
import unicodedata

OUT = "names/table/code_page_data.cpp"
NONE = 0xFFFF  # no character at this place
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4


def converter(name):
    cd = libc.iconv_open(b"UTF-32LE", name)
    if cd in (None, ctypes.c_void_p(-1).value):
        sys.exit(f"no iconv converter for {name.decode()}")
    return cd


def convert(cd, data):
    """The one code point that data converts to, or NONE."""
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(16)
    src, dst = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_char_p(ctypes.addressof(target))
    left, room = ctypes.c_size_t(len(data)), ctypes.c_size_t(16)
    libc.iconv(cd, None, None, None, None)
    done = libc.iconv(cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst), ctypes.byref(room))
    if done == ctypes.c_size_t(-1).value or left.value or 16 - room.value != 4:
        return NONE
    point = int.from_bytes(target.raw[:4], "little")
    return point if point < 0x10000 else NONE


def literal(points):
    """A u"" literal of points: the characters themselves where they print, else escapes."""
    text = ""
    for p in points:
        c = chr(p)
        plain = p != NONE and c not in '"\\' and unicodedata.category(c)[0] not in "CZM"
        text += c if plain else f"\\u{p:04X}"
    return f'u"{text}"'


def main():
    cp932, cp1252 = converter(b"CP932"), converter(b"WINDOWS-1252")
    lines = [
        "// Code page 932 and 1252 characters as glibc's iconv converts them, for the web page.",
        "// Written by scripts/make_code_page_table.py; do not edit.",
        '#include "names/table/code_page_table.h"',
        "",
        "// clang-format off",
        "const char16_t CP1252_HIGH[129] = " + literal(convert(cp1252, bytes([b])) for b in range(0x80, 0x100)) + ";",
        "const char16_t CP932_SINGLE[129] = " + literal(convert(cp932, bytes([b])) for b in range(0x80, 0x100)) + ";",
        f"const char16_t CP932_DOUBLE[{len(LEADS)}][{len(TRAILS) + 1}] = {{",
    ]
    for lead in LEADS:
        row = [convert(cp932, bytes([lead, t])) for t in TRAILS]
        lines.append(f"    // lead byte {lead:02X}")
        if all(p == NONE for p in row):
            lines.append('    u"",  // none: zeros')
            continue
        pieces = [literal(row[k:k + 47]) for k in range(0, len(row), 47)]
        lines += ["    " + p for p in pieces[:-1]]
        lines.append("    " + pieces[-1] + ",")
    lines += ["};", "// clang-format on", ""]
    with open(OUT, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


main()
