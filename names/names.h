// Names in their encoding: walking them character by character, their separators and their
// UTF-8 form.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "names/encoding.h"

size_t nameCharacterLength(NameEncoding encoding, const unsigned char* text, size_t left);
// Called by whoever walks a name character by character: the bytes of the character at text
// (1 to 4, never more than left, left > 0). A byte that starts no character is one alone.

std::string nameWithSlashes(std::string_view name, NameEncoding encoding);
// Called by the lookups: every "\" separator of the encoding becomes "/". In code page 932 a
// 5C byte that ends a double-byte character (as in ソ, 表, 十) is part of it and stays.

bool nameToUtf8(std::string_view name, NameEncoding encoding, std::string& utf8);
// Called by the lookups and the Windows openings: the name in UTF-8; false (utf8 then
// undefined) when some character does not convert.

std::string wideToUtf8(const wchar_t* text);
// Called by readers that are given names as wide characters (UTF-16 where wchar_t has 16
// bits, as on Windows, else UTF-32): the name in UTF-8; a lone surrogate becomes U+FFFD.

inline char foldAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
// Called by the case-insensitive lookups, on UTF-8 names only: ASCII letters fold, other bytes
// compare as they are (in UTF-8 no byte of a longer character is below 128).
