// Text output on the character grid, white on black cells.
#include "platform/surface.h"

namespace {

struct TextGrid {
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t columns;
    int32_t rows;
    int32_t row; // from 1
    int32_t column; // from 1
};

TextGrid grid;

void drawCell(unsigned char code) {
    uint32_t* page = pagePixels(workPage());
    if (!page || grid.cellWidth <= 0) return;
    int32_t left = (grid.column - 1) * grid.cellWidth;
    int32_t top = (grid.row - 1) * grid.cellHeight;
    for (int32_t y = 0; y < grid.cellHeight; ++y) {
        int32_t py = top + y;
        if (py < 0 || py >= pageHeight()) continue;
        for (int32_t x = 0; x < grid.cellWidth; ++x) {
            int32_t px = left + x;
            if (px >= pageWidth()) continue;
            bool ink = code > 32 && x > 0 && x < 7 && y > 2 && y < 13 &&
                       (x == 1 || x == 6 || y == 3 || y == 12);
            page[size_t(py) * pageWidth() + px] = ink ? 0xFFFFFFFFu : 0xFF000000u;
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
    fillBox(0, 0, pageWidth() - 1, pageHeight() - 1, 0xFF000000u);
}

void printText(const char* text, size_t length, bool lineBreak) {
    for (size_t k = 0; k < length; ++k) {
        drawCell(static_cast<unsigned char>(text[k]));
        advance();
    }
    if (lineBreak) {
        grid.column = 1;
        grid.row += 1;
    }
    pageWritten();
}
