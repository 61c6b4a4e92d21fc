// The font's lookup: a character's glyph in the generated tables, else the hollow box.
#include <algorithm>

#include "pixels/font.h"
#include "pixels/font_tables.h"

namespace {

// A hollow 6 x 11 box: a character the font lacks still takes its cell, visibly.
constexpr uint8_t BOX[FONT_HEIGHT] = {0,    0,    0,    0x7E, 0x42, 0x42, 0x42, 0x42,
                                      0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0,    0};

const uint8_t* find(const FontTable& table, uint32_t point, int32_t cells) {
    if (point > 0xFFFF) return nullptr; // every glyph of the tables is in the first plane
    const uint16_t* end = table.points + table.count;
    const uint16_t* at = std::lower_bound(table.points, end, uint16_t(point));
    if (at == end || *at != point) return nullptr;
    return table.rows + (at - table.points) * FONT_HEIGHT * cells;
}

} // namespace

Glyph fontGlyph(uint32_t point) {
    if (const uint8_t* rows = find(NARROW_GLYPHS, point, 1)) return Glyph{rows, 1};
    if (const uint8_t* rows = find(WIDE_GLYPHS, point, 2)) return Glyph{rows, 2};
    return Glyph{BOX, 1};
}
