// Text output on the character grid: white glyphs on black cells at the text cursor.
#include <algorithm>

#include "platform/font.h"
#include "platform/surface.h"

namespace {

constexpr uint32_t TEXT_FOREGROUND = 0xFFFFFFFFu;
constexpr uint32_t TEXT_BACKGROUND = 0xFF000000u;

struct TextGrid {
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t columns;
    int32_t rows;
    int32_t row;    // from 1
    int32_t column; // from 1
};

TextGrid grid;

// One full cell at the cursor; rows below the page (the cursor may run past the last row)
// are clipped. The glyph sits at the cell's top left; a larger cell is background beyond it.
void drawCell(unsigned char code) {
    uint32_t* page = pagePixels(workPage());
    if (!page || grid.cellWidth <= 0) return;
    int64_t left = int64_t(grid.column - 1) * grid.cellWidth;
    int64_t top = int64_t(grid.row - 1) * grid.cellHeight;
    int64_t right = std::min<int64_t>(left + grid.cellWidth, pageWidth());
    int64_t bottom = std::min<int64_t>(top + grid.cellHeight, pageHeight());
    const uint8_t* glyph = FONT_8X16[code];
    for (int64_t py = std::max<int64_t>(top, 0); py < bottom; ++py) {
        int64_t gy = py - top;
        uint32_t bits = gy < FONT_HEIGHT ? glyph[gy] : 0;
        uint32_t* dst = page + py * pageWidth();
        for (int64_t px = left; px < right; ++px) {
            int64_t gx = px - left;
            bool ink = gx < FONT_WIDTH && (bits & (0x80u >> gx));
            dst[px] = ink ? TEXT_FOREGROUND : TEXT_BACKGROUND;
        }
    }
}

void advance() {
    grid.column += 1;
    if (grid.column > grid.columns) {
        grid.column = 1;
        grid.row += 1;
    }
}

} // namespace

void setTextGrid(int32_t columns, int32_t rows) {
    if (columns <= 0 || rows <= 0 || !pagesOpen()) return;
    grid = TextGrid{pageWidth() / columns, pageHeight() / rows, columns, rows, 1, 1};
    fillBox(0, 0, pageWidth() - 1, pageHeight() - 1, TEXT_BACKGROUND);
}

void printText(const char* text, size_t length, bool lineBreak) {
    for (size_t k = 0; k < length; ++k) {
        drawCell(static_cast<unsigned char>(text[k]));
        advance();
    }
    if (lineBreak) { // CR, then LF
        grid.column = 1;
        grid.row += 1;
    }
    pageWritten();
}
