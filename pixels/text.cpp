// Text output on the character grid: white glyphs on black cells at the text cursor.
#include <algorithm>
#include <cstring>

#include "pixels/drawing.h"
#include "pixels/font.h"
#include "pixels/pages.h"
#include "pixels/text.h"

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

// One full cell at the cursor; rows below the page are clipped. The glyph sits at the cell's top
// left; a larger cell is background beyond it.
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

// Moves the grid's rows up by count, as a console does: the top rows are lost, the rows that
// come in at the bottom are black.
void scrollUp(int64_t count) {
    uint32_t* page = pagePixels(workPage());
    if (!page || count <= 0) return;
    size_t width = size_t(pageWidth());
    size_t gridRows = size_t(std::min<int64_t>(int64_t(grid.rows) * grid.cellHeight, pageHeight()));
    size_t shift = size_t(std::min<int64_t>(count * grid.cellHeight, int64_t(gridRows)));
    std::memmove(page, page + shift * width, (gridRows - shift) * width * sizeof(uint32_t));
    std::fill(page + (gridRows - shift) * width, page + gridRows * width, TEXT_BACKGROUND);
}

// Scrolls the grid once for text of length characters at the cursor, by as many rows as it
// runs past the last one, so that its end is in view; moves the cursor with the rows. Gives
// how many of its first characters scroll out of sight before they could be seen: drawing
// them would be lost work, and a name of megabytes would cost a scroll per row.
size_t scrollForText(size_t length) {
    int64_t first = int64_t(grid.row - 1) * grid.columns + (grid.column - 1);
    int64_t last = first + int64_t(length) - 1;
    int64_t scroll = std::max<int64_t>(0, last / grid.columns + 1 - grid.rows);
    scrollUp(scroll);
    first -= scroll * grid.columns;
    size_t unseen = first < 0 ? size_t(-first) : 0;
    first = std::max<int64_t>(first, 0);
    grid.row = int32_t(first / grid.columns) + 1;
    grid.column = int32_t(first % grid.columns) + 1;
    return unseen;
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
    size_t unseen = length > 0 && grid.columns > 0 ? scrollForText(length) : 0;
    for (size_t k = unseen; k < length; ++k) {
        drawCell(static_cast<unsigned char>(text[k]));
        advance();
    }
    // The line feed moves the cursor only: the grid scrolls when text comes to the row below
    // the last, so a message that ends on the last row keeps the whole grid in view.
    if (lineBreak) { // CR, then LF
        grid.column = 1;
        if (grid.row > grid.rows)
            scrollUp(1); // a line feed below the last row: the cursor stays there
        else
            grid.row += 1;
    }
    pageWritten();
}
