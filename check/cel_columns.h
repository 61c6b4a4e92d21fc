// The fixed columns of a cel line: fields, the blank columns between them, the picture name.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t PICTURE_COLUMN = 89;

int32_t checkCelColumns(int32_t number, const std::string& line, int32_t blockLast);
// Called by the first pass for each cel line that is not END-like: a tab, fields shifted by
// a column, a non-blank separator column, fields that are not numbers, a line that ends
// before the picture name, blanks around the name. Each finding names the column, what it
// holds and what it should hold. Gives the column of a tab or a shift, which moves the
// fields after it (so that what follows from them is not reported again), else 0. A line
// shifted like the one before it is quiet (blockLast 0); the first of such a block names
// its last line in blockLast, and the shift is reported once for them all.

int32_t celLineShift(const std::string& line);
// Called by the first pass to fold a block of shifted lines: the column from which the
// fields read cleanly one column later (positive) or earlier (negative) and not where they
// are, else 0.
