// The compiled code page tables: code page 932 and 1252 without the system's help.
#pragma once
#include <cstddef>
#include <cstdint>

#include "names/names.h"

// 0xFFFF (or 0, for a lead byte without any) where the code page has no character. Written from
// glibc's tables by scripts/make_code_page_table.py.
extern const char16_t CP1252_HIGH[129];      // bytes 80 to FF
extern const char16_t CP932_SINGLE[129];     // single bytes 80 to FF
extern const char16_t CP932_DOUBLE[60][189]; // lead 81-9F, E0-FC by trail 40-7E, 80-FC

uint32_t tableCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length);
// Called by the web page's code page room, and by tests that hold the table to iconv: as
// codePageCharacter, from the tables above.
