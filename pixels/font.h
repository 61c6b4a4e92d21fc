// The text font: one 8 x 16 glyph per byte code.
#pragma once
#include <cstdint>

constexpr int32_t FONT_WIDTH = 8;
constexpr int32_t FONT_HEIGHT = 16;

// Row by row from the top; bit 7 is the left pixel. Printable Latin-1 codes come from the
// public-domain X11 misc-fixed 8x13 font; the others show a hollow box.
extern const uint8_t FONT_8X16[256][FONT_HEIGHT];
