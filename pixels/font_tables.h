// The font's glyph tables, written at build time by scripts/make_font.py.
#pragma once
#include <cstdint>

// count glyphs by rising code point; glyph k's rows start at rows + k * (16 * cells).
struct FontTable {
    const uint16_t* points;
    const uint8_t* rows; // null where they are kept apart from the program: wideGlyphRows()
    int32_t count;
};

extern const FontTable NARROW_GLYPHS; // 8 x 16, one byte a row
extern const FontTable WIDE_GLYPHS;   // 16 x 16, two bytes a row
extern const uint32_t WIDE_ROWS_SUM;  // the wide rows' FNV-1a, for a copy kept apart

const uint8_t* wideGlyphRows();
// Called by fontGlyph for each wide glyph it gives: the rows of WIDE_GLYPHS, in the program
// (written with the tables) or, on the web page, kept apart from it, since the page fetches
// all of the program before its first frame and most scenes never show a wide glyph: fetched
// when first wanted (pixels/web/font_rows.cpp). Null when they cannot be had.
