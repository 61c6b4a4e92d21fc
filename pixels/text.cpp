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

// One full cell at linear cell position at (row by row from the top left): the cell-th
// cell of glyph; rows below the page are clipped. The glyph sits at the cell's top left; a
// larger cell is background beyond it.
void drawCell(int64_t at, Glyph glyph, int32_t cell) {
    uint32_t* page = pagePixels(workPage());
    if (!page || grid.cellWidth <= 0) return;
    int64_t left = (at % grid.columns) * grid.cellWidth;
    int64_t top = (at / grid.columns) * grid.cellHeight;
    int64_t right = std::min<int64_t>(left + grid.cellWidth, pageWidth());
    int64_t bottom = std::min<int64_t>(top + grid.cellHeight, pageHeight());
    for (int64_t py = std::max<int64_t>(top, 0); py < bottom; ++py) {
        int64_t gy = py - top;
        uint32_t bits = gy < FONT_HEIGHT ? glyph.rows[gy * glyph.cells + cell] : 0;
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

int32_t cellsOf(const Glyph& glyph) {
    return std::min(glyph.cells, grid.columns); // a one-column grid gives a wide glyph one cell
}

// Where a character of cells cells starts when the next free cell is at: a wide one that
// would be cut by the row's end starts the next row, as in a console.
int64_t placed(int64_t at, int32_t cells) {
    int64_t column = ((at % grid.columns) + grid.columns) % grid.columns;
    return column + cells > grid.columns ? at + (grid.columns - column) : at;
}

// Prints length characters, character(k) giving the k-th: the grid scrolls once, by as many
// rows as the text runs past the last one, so that its end is in view, and only characters
// still in sight are drawn: drawing the others would be lost work, and a name of megabytes
// would cost a scroll per row.
template <typename Character> void printEach(size_t length, Character character) {
    int64_t start = int64_t(grid.row - 1) * grid.columns + (grid.column - 1);
    int64_t at = start;
    for (size_t k = 0; k < length; ++k) {
        int32_t cells = cellsOf(fontGlyph(character(k)));
        at = placed(at, cells) + cells;
    }
    int64_t scroll = std::max<int64_t>(0, (at - 1) / grid.columns + 1 - grid.rows);
    scrollUp(scroll);
    at = start - scroll * grid.columns;
    for (size_t k = 0; k < length; ++k) {
        Glyph glyph = fontGlyph(character(k));
        int32_t cells = cellsOf(glyph);
        at = placed(at, cells);
        if (at >= 0)
            for (int32_t cell = 0; cell < cells; ++cell)
                drawCell(at + cell, glyph, cell);
        at += cells;
    }
    at = std::max<int64_t>(at, 0);
    grid.row = int32_t(at / grid.columns) + 1;
    grid.column = int32_t(at % grid.columns) + 1;
}

// The line feed moves the cursor only: the grid scrolls when text comes to the row below the
// last, so a message that ends on the last row keeps the whole grid in view.
void endLine() { // CR, then LF
    grid.column = 1;
    if (grid.row > grid.rows)
        scrollUp(1); // a line feed below the last row: the cursor stays there
    else
        grid.row += 1;
}

} // namespace

void setTextGrid(int32_t columns, int32_t rows) {
    if (columns <= 0 || rows <= 0 || !pagesOpen()) return;
    grid = TextGrid{pageWidth() / columns, pageHeight() / rows, columns, rows, 1, 1};
    fillBox(0, 0, pageWidth() - 1, pageHeight() - 1, TEXT_BACKGROUND);
}

void moveTextCursor(int32_t row, int32_t column) {
    grid.row = std::clamp(row, 1, std::max(grid.rows, 1));
    grid.column = std::clamp(column, 1, std::max(grid.columns, 1));
}

void printText(const char* text, size_t length, bool lineBreak) {
    if (grid.columns <= 0) return;
    printEach(length, [&](size_t k) { return uint32_t(static_cast<unsigned char>(text[k])); });
    if (lineBreak) endLine();
    pageWritten();
}

void printCharacters(const char32_t* text, size_t length, bool lineBreak) {
    if (grid.columns <= 0) return;
    printEach(length, [&](size_t k) { return uint32_t(text[k]); });
    if (lineBreak) endLine();
    pageWritten();
}
