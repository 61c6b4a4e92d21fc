// The font's glyph tables, written at build time by scripts/make_font.py.
#pragma once
#include <cstdint>

// count glyphs by rising code point; glyph k's rows start at rows + k * (16 * cells).
struct FontTable {
    const uint16_t* points;
    const uint8_t* rows;
    int32_t count;
};

extern const FontTable NARROW_GLYPHS; // 8 x 16, one byte a row
extern const FontTable WIDE_GLYPHS;   // 16 x 16, two bytes a row
