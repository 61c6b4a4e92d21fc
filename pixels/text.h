// The text grid on the work page: the not-found stop prints there.
#pragma once
#include <cstddef>
#include <cstdint>

void setTextGrid(int32_t columns, int32_t rows);
// Called once at start-up: cell size, clears the work page to black, cursor to row 1 col 1.

void moveTextCursor(int32_t row, int32_t column);
// Called by the chooser before each label: the text cursor to row and column (from 1),
// kept inside the grid.

void printText(const char* text, size_t length, bool lineBreak);
// Called by the not-found stop for its own words: the bytes at the text cursor as Latin-1
// characters, white on black cells, as printCharacters.

void printCharacters(const char32_t* text, size_t length, bool lineBreak);
// Called by the not-found stop for a name (windowText's characters) and by the checker's
// labels: the characters at the text cursor, white on black cells, a wide one over two
// cells (moved to the next row first when only the row's last cell is left). Text that runs
// past the last row scrolls the grid up a row at a time, so its end stays in view.
