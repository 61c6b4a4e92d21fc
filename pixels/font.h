// The text font: 8 x 16 glyphs for narrow characters, 16 x 16 (two cells) for wide ones.
#pragma once
#include <cstdint>

constexpr int32_t FONT_WIDTH = 8; // one cell
constexpr int32_t FONT_HEIGHT = 16;

// FONT_HEIGHT rows from the top, each of `cells` bytes; bit 7 of a row's first byte is the
// glyph's left pixel.
struct Glyph {
    const uint8_t* rows;
    int32_t cells; // 1 or 2
};

Glyph fontGlyph(uint32_t point);
// Called by the text grid for each character it draws, and by whoever needs to know how many
// cells a character takes: the character's glyph from GNU Unifont (printable ASCII, every
// character of code pages 1252 and 932), or the hollow box of one cell for any other
// character, controls included.
