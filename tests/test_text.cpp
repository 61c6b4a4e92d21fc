// Text on the character grid: cell placement, colours, wrapping, line breaks and scrolling.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "pixels/drawing.h"
#include "pixels/font.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "pixels/text.h"

namespace {

constexpr int32_t W = 640;

// Whether the 8 x 16 cell at (column, row), counted from 1, shows the cell-th cell of the
// character's glyph exactly, white on black.
bool cellShows(int32_t column, int32_t row, char32_t code, int32_t cell = 0) {
    const uint32_t* page = pagePixels(workPage());
    Glyph glyph = fontGlyph(code);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            bool ink = glyph.rows[y * glyph.cells + cell] & (0x80 >> x);
            uint32_t pixel = page[((row - 1) * 16 + y) * W + (column - 1) * 8 + x];
            if (pixel != (ink ? 0xFFFFFFFFu : 0xFF000000u)) return false;
        }
    return true;
}

void print(const char* text, bool lineBreak) {
    printText(text, std::strlen(text), lineBreak);
}

class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openPages(640, 480, 2), STATUS_OK);
        fillBox(0, 0, 639, 479, 0xFF00FF00u);
        setTextGrid(80, 30);
    }
};

TEST_F(Text, GridClearsThePageToBlack) {
    for (int32_t k = 0; k < 640 * 480; k += 331)
        EXPECT_EQ(pagePixels(0)[k], 0xFF000000u);
}

TEST_F(Text, LineBreakPutsTheNextTextAtColumnOneOfTheNextRow) {
    print("ab", true);
    print("c", false);
    EXPECT_TRUE(cellShows(1, 1, 'a'));
    EXPECT_TRUE(cellShows(2, 1, 'b'));
    EXPECT_TRUE(cellShows(1, 2, 'c'));
    EXPECT_TRUE(cellShows(3, 1, ' ')); // untouched cells stay black
    EXPECT_TRUE(cellShows(2, 2, ' '));
    print("d", false); // without a line break the cursor stays on the row
    EXPECT_TRUE(cellShows(2, 2, 'd'));
}

TEST_F(Text, CursorWrapsAfterTheLastColumn) {
    char line[82];
    std::memset(line, 'x', 80);
    line[80] = 'y';
    line[81] = 0;
    print(line, false);
    EXPECT_TRUE(cellShows(80, 1, 'x'));
    EXPECT_TRUE(cellShows(1, 2, 'y'));
}

TEST_F(Text, CellsCoverWhatLayUnderThemAndGlyphsAreVisible) {
    fillBox(0, 0, 639, 479, 0xFF00FF00u);
    print("A\x01\xE9", false); // a letter, a control code (a box), a Latin-1 letter
    for (int32_t column = 1; column <= 3; ++column) {
        unsigned char code = "A\x01\xE9"[column - 1];
        EXPECT_TRUE(cellShows(column, 1, code)) << column;
        int32_t ink = 0;
        for (int32_t y = 0; y < 16; ++y)
            ink += __builtin_popcount(fontGlyph(code).rows[y]);
        EXPECT_GT(ink, 6) << column;
    }
    EXPECT_EQ(pagePixels(0)[3 * 8], 0xFF00FF00u); // the fourth cell was not written
}

// What a console shows after the same prints: one row scrolled at a time, when a character
// comes to the row below the last or a line feed is given there; a wide character takes two
// cells and starts the next row when only the last cell of a row is left.
struct Console {
    struct Cell {
        char32_t code = U' ';
        int32_t part = 0; // which cell of the glyph
    };
    std::array<std::array<Cell, 80>, 30> cells{};
    int32_t row = 0, column = 0;
    void scroll() {
        std::move(cells.begin() + 1, cells.end(), cells.begin());
        cells[29].fill(Cell{});
    }
    void put(char32_t c, int32_t part) {
        if (row == 30) {
            scroll();
            row = 29;
        }
        cells[row][column] = Cell{c, part};
        if (++column == 80) column = 0, ++row;
    }
    void print(const std::u32string& text, bool lineBreak) {
        for (char32_t c : text) {
            int32_t width = fontGlyph(c).cells;
            if (width == 2 && column == 79) column = 0, ++row; // the last cell stays as it was
            for (int32_t part = 0; part < width; ++part)
                put(c, part);
        }
        if (!lineBreak) return;
        column = 0;
        if (row == 30)
            scroll();
        else
            ++row;
    }
};

std::string letters(size_t length) {
    std::string text(length, ' ');
    for (size_t k = 0; k < length; ++k)
        text[k] = char('a' + k % 26);
    return text;
}

std::u32string characters(const std::string& text) {
    return std::u32string(text.begin(), text.end());
}

// Kana and kanji (wide) mixed with half-width katakana and Latin-1 letters (narrow).
std::u32string japanese(size_t length) {
    const std::u32string pattern = U"表示ソックスｿｯｸｽé靴下";
    std::u32string text;
    for (size_t k = 0; k < length; ++k)
        text += pattern[k % pattern.size()];
    return text;
}

TEST_F(Text, TextPastTheLastRowScrollsTheGridSoItsEndStaysInView) {
    struct Print {
        std::u32string text;
        bool lineBreak;
    };
    const std::u32string message = U" - file not found";
    const std::u32string wide79 = characters(letters(78)) + U"表";
    const std::u32string wide80 = characters(letters(79)) + U"表";
    const struct {
        const char* what;
        std::vector<Print> prints;
    } cases[] = {
        {"a missing name of 2500 bytes", {{characters(letters(2500)), false}, {message, true}}},
        {"a name that fills the grid exactly",
         {{characters(letters(2400)), false}, {message, true}}},
        {"a message that ends on the last row",
         {{characters(letters(2383)), false}, {message, true}}},
        {"a name of a megabyte", {{characters(letters(1 << 20)), false}, {message, true}}},
        {"line breaks below the last row",
         {{U"top", true},
          {characters(letters(2330)), true},
          {U"", true},
          {U"", true},
          {U"end", false}}},
        {"text after the grid scrolled", {{characters(letters(2450)), true}, {U"next", false}}},
        {"a wide character in the last two cells", {{wide79, false}, {U"x", false}}},
        {"a wide character with one cell left", {{wide80, false}, {U"x", false}}},
        {"a Japanese name on one row", {{japanese(12), false}, {message, true}}},
        {"a Japanese name over many rows", {{japanese(700), false}, {message, true}}},
        {"a Japanese name past the last row", {{japanese(2000), false}, {message, true}}},
        {"a wide character at the end of the last row",
         {{characters(letters(2399)), false}, {U"表", false}}},
    };
    for (const auto& c : cases) {
        setTextGrid(80, 30);
        Console console;
        for (const Print& p : c.prints) {
            printCharacters(p.text.data(), p.text.size(), p.lineBreak);
            console.print(p.text, p.lineBreak);
        }
        int32_t wrong = 0;
        for (int32_t row = 1; row <= 30; ++row)
            for (int32_t column = 1; column <= 80; ++column) {
                const Console::Cell& cell = console.cells[row - 1][column - 1];
                if (!cellShows(column, row, cell.code, cell.part)) wrong += 1;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
    // The common case of them: the end of the message is on the screen.
    setTextGrid(80, 30);
    std::string name = letters(2500);
    print(name.c_str(), false);
    print(" - file not found", true);
    EXPECT_TRUE(cellShows(1 + (2500 % 80), 30, ' ') && cellShows(2 + (2500 % 80), 30, '-'));
    EXPECT_TRUE(cellShows(1 + (2500 % 80) + 16, 30, 'd'));
}

TEST_F(Text, NamesShowTheirOwnLettersAndABoxOnlyWhereTheFontHasNone) {
    // Kanji, kana and full-width forms of code page 932 are wide; its half-width katakana,
    // Latin-1 and code page 1252's own letters narrow; each has a glyph of its own.
    for (char32_t c : std::u32string(U"表示ソ靴下＼～－①"))
        EXPECT_EQ(fontGlyph(c).cells, 2) << uint32_t(c);
    const std::u32string narrow = U"aZ~éÿ€ŠœŸ‚…™ｿｯﾟ";
    for (char32_t c : narrow)
        EXPECT_EQ(fontGlyph(c).cells, 1) << uint32_t(c);
    const uint8_t* box = fontGlyph(0x7F).rows;
    for (char32_t c : narrow + U"表示ソ")
        EXPECT_NE(fontGlyph(c).rows, box) << uint32_t(c);
    // Controls, a character of code page 932's user-defined area and one beyond both code
    // pages (Hangul) show the box.
    for (char32_t c : std::u32string(U"\x01\x9B\uE000\uAC00\U0001F600"))
        EXPECT_EQ(fontGlyph(c).rows, box) << uint32_t(c);
}

} // namespace
