// Names printed: on standard error and in the checker as UTF-8 that cannot play tricks, and on
// the window in the font's byte codes.
#pragma once
#include <string>
#include <string_view>

#include "names/encoding.h"

std::string printableName(std::string_view text, NameEncoding encoding);
// Called by everything that prints a name or a text holding names (standard error, the
// checker): UTF-8, with every byte that does not convert and every control character (C0,
// DEL, C1) written as \xNN, and the characters that reorder or hide text (bidirectional
// controls and marks, U+2028, U+2029, tag characters) as \u{XXXX}, so nothing a scene holds
// reaches a terminal as a control sequence or shows as another name.

constexpr char32_t MISSING_GLYPH = 0x7F; // a control: the window font shows the hollow box

std::u32string windowText(std::string_view text, NameEncoding encoding);
// Called by the not-found stop for the window's text, and by the checker's cel map: the
// characters to draw, each in its own letters where the window font has them (the font shows
// the hollow box for any other). A control character and each byte that does not convert
// become MISSING_GLYPH, so nothing a scene holds moves the text cursor.

std::string printableFileName(std::string_view name);
// Called by the checker for a name as the file system gave it: printable as UTF-8 when it is
// UTF-8 (unpacked by a modern tool), else as the scene's encoding.
