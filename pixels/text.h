// The text grid on the work page: the not-found stop prints there.
#pragma once
#include <cstddef>
#include <cstdint>

void setTextGrid(int32_t columns, int32_t rows);
// Called once at start-up: cell size, clears the work page to black, cursor to row 1 col 1.

void printText(const char* text, size_t length, bool lineBreak);
// Called by the not-found stop: the bytes at the text cursor, white on black cells. Text that
// runs past the last row scrolls the grid up a row at a time, so its end stays in view.
