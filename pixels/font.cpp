// The font's lookup: a character's glyph in the generated tables, else the hollow box.
#include <algorithm>

#include "pixels/font.h"
#include "pixels/font_tables.h"

namespace {

// A hollow 6 x 11 box: a character the font lacks still takes its cell, visibly.
constexpr uint8_t BOX[FONT_HEIGHT] = {0,    0,    0,    0x7E, 0x42, 0x42, 0x42, 0x42,
                                      0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0,    0};
// The same over two cells, 14 x 11, for a wide glyph whose rows could not be had: the text
// keeps its layout and shows where letters are missing.
// clang-format off
constexpr uint8_t WIDE_BOX[2 * FONT_HEIGHT] = {
    0, 0,  0, 0,  0, 0,  0x7F, 0xFE,
    0x40, 0x02,  0x40, 0x02,  0x40, 0x02,  0x40, 0x02,
    0x40, 0x02,  0x40, 0x02,  0x40, 0x02,  0x40, 0x02,
    0x40, 0x02,  0x7F, 0xFE,  0, 0,  0, 0};
// clang-format on

// The glyph's place in the table, or -1 when the table lacks it.
int32_t indexIn(const FontTable& table, uint32_t point) {
    if (point > 0xFFFF) return -1; // every glyph of the tables is in the first plane
    const uint16_t* end = table.points + table.count;
    const uint16_t* at = std::lower_bound(table.points, end, uint16_t(point));
    return at == end || *at != point ? -1 : int32_t(at - table.points);
}

} // namespace

Glyph fontGlyph(uint32_t point) {
    int32_t narrow = indexIn(NARROW_GLYPHS, point);
    if (narrow >= 0) return Glyph{NARROW_GLYPHS.rows + narrow * FONT_HEIGHT, 1};
    int32_t wide = indexIn(WIDE_GLYPHS, point);
    if (wide < 0) return Glyph{BOX, 1};
    const uint8_t* rows = wideGlyphRows();
    return rows ? Glyph{rows + wide * 2 * FONT_HEIGHT, 2} : Glyph{WIDE_BOX, 2};
}
