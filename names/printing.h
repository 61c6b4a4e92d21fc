// Names printed: on standard error and in the checker as UTF-8 that cannot play tricks, and on
// the window in the font's byte codes.
#pragma once
#include <string>
#include <string_view>

#include "names/encoding.h"

std::string printableName(std::string_view text, NameEncoding encoding);
// Called by everything that prints a name or a text holding names (standard error, the
// checker): UTF-8, with every byte that does not convert and every control character (C0,
// DEL, C1) written as \xNN, so nothing a scene holds reaches a terminal as a control sequence.

constexpr unsigned char MISSING_GLYPH = 0x7F; // the window font's hollow box

std::string windowText(std::string_view text, NameEncoding encoding);
// Called by the not-found stop for the window's text: the characters as the window font's
// byte codes (Latin-1). A character the font lacks (beyond Latin-1, a control) and each byte
// that does not convert takes one cell showing the hollow box, MISSING_GLYPH.

std::string printableFileName(std::string_view name);
// Called by the checker for a name as the file system gave it: printable as UTF-8 when it is
// UTF-8 (unpacked by a modern tool), else as the scene's encoding.
