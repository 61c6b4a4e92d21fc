// One character of a Windows code page to its Unicode code point: the room of each build.
#pragma once
#include <cstddef>
#include <cstdint>

#include "names/names.h"

constexpr uint32_t NO_CHARACTER = 0xFFFFFFFF;

uint32_t codePageCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length);
// Called by the names' conversion with one character of code page 932 (one byte, or a lead
// and a trail byte) or of code page 1252 (one byte, 128 and above): its code point, or
// NO_CHARACTER when the code page has none there. Written with iconv (iconv/), with
// MultiByteToWideChar (windows/) and as a compiled table (table/, the web page's).
