// Text on the character grid: cell placement, colours, wrapping, line breaks and scrolling.
#include <gtest/gtest.h>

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

// Whether the 8 x 16 cell at (column, row), counted from 1, shows code exactly, white on black.
bool cellShows(int32_t column, int32_t row, unsigned char code) {
    const uint32_t* page = pagePixels(workPage());
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            bool ink = FONT_8X16[code][y] & (0x80 >> x);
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
            ink += __builtin_popcount(FONT_8X16[code][y]);
        EXPECT_GT(ink, 6) << column;
    }
    EXPECT_EQ(pagePixels(0)[3 * 8], 0xFF00FF00u); // the fourth cell was not written
}

// What a console shows after the same prints: one row scrolled at a time, when a character
// comes to the row below the last or a line feed is given there.
struct Console {
    char cells[30][80];
    int32_t row = 0, column = 0;
    Console() { std::memset(cells, ' ', sizeof cells); }
    void scroll() {
        std::memmove(cells[0], cells[1], 29 * 80);
        std::memset(cells[29], ' ', 80);
    }
    void print(const std::string& text, bool lineBreak) {
        for (char c : text) {
            if (row == 30) {
                scroll();
                row = 29;
            }
            cells[row][column] = c;
            if (++column == 80) column = 0, ++row;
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

TEST_F(Text, TextPastTheLastRowScrollsTheGridSoItsEndStaysInView) {
    struct Print {
        std::string text;
        bool lineBreak;
    };
    const std::string message = " - file not found";
    const struct {
        const char* what;
        std::vector<Print> prints;
    } cases[] = {
        {"a missing name of 2500 bytes", {{letters(2500), false}, {message, true}}},
        {"a name that fills the grid exactly", {{letters(2400), false}, {message, true}}},
        {"a message that ends on the last row", {{letters(2383), false}, {message, true}}},
        {"a name of a megabyte", {{letters(1 << 20), false}, {message, true}}},
        {"line breaks below the last row",
         {{"top", true}, {letters(2330), true}, {"", true}, {"", true}, {"end", false}}},
        {"text after the grid scrolled", {{letters(2450), true}, {"next", false}}},
    };
    for (const auto& c : cases) {
        setTextGrid(80, 30);
        Console console;
        for (const Print& p : c.prints) {
            printText(p.text.data(), p.text.size(), p.lineBreak);
            console.print(p.text, p.lineBreak);
        }
        int32_t wrong = 0;
        for (int32_t row = 1; row <= 30; ++row)
            for (int32_t column = 1; column <= 80; ++column)
                if (!cellShows(column, row, console.cells[row - 1][column - 1])) wrong += 1;
        EXPECT_EQ(wrong, 0) << c.what;
    }
    // The common case of them: the end of the message is on the screen.
    setTextGrid(80, 30);
    std::string name = letters(2500);
    print(name.c_str(), false);
    print(message.c_str(), true);
    EXPECT_TRUE(cellShows(1 + (2500 % 80), 30, ' ') && cellShows(2 + (2500 % 80), 30, '-'));
    EXPECT_TRUE(cellShows(1 + (2500 % 80) + 16, 30, 'd'));
}

} // namespace
