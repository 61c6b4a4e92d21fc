// Column checks of one cel line, as an author who counts columns by eye gets them wrong.
#include "check/cel_columns.h"

#include <cstdio>

#include "check/findings.h"
#include "check/number_text.h"
#include "scene/numeric.h"
#include "scene/scene.h"

namespace {

// Columns column to column + count - 1 (from 1), as far as the line holds them.
std::string columnsText(const std::string& line, int32_t column, int32_t count) {
    if (column < 1) {
        count += column - 1;
        column = 1;
    }
    size_t start = static_cast<size_t>(column) - 1;
    return start < line.size() ? line.substr(start, static_cast<size_t>(count)) : std::string();
}

bool blankColumn(const std::string& line, int32_t column) {
    return column < 1 || static_cast<size_t>(column) > line.size() || line[column - 1] == ' ';
}

int32_t xColumn(int32_t pair) {
    return 8 * pair + 1;
}

// "x of set 3", "fix": what a field holds, for the findings.
std::string fieldName(int32_t pair, bool y) {
    if (pair == GROUP_FIX_COLUMN) return y ? "fix" : "group";
    return std::string(y ? "y" : "x") + " of set " + std::to_string(pair);
}

// Whether a pair's two fields are numbers and both columns after them blank, every column
// moved by shift.
bool cleanPair(const std::string& line, int32_t pair, int32_t shift) {
    int32_t x = xColumn(pair) + shift;
    return plainNumberText(columnsText(line, x, 3)) && blankColumn(line, x + 3) &&
           plainNumberText(columnsText(line, x + 4, 3)) && blankColumn(line, x + 7);
}

int32_t firstFaultyPair(const std::string& line) {
    int32_t pair = 0;
    while (pair < COLUMNS && cleanPair(line, pair, 0))
        ++pair;
    return pair;
}

bool cleanFrom(const std::string& line, int32_t first, int32_t shift) {
    for (int32_t pair = first; pair < COLUMNS; ++pair)
        if (!cleanPair(line, pair, shift)) return false;
    return true;
}

// How the fields sit from the first faulty pair on: shift (0 for not shifted) and the first
// pair that reads cleanly so moved, which is the next one when the extra or missing character
// lies inside the first.
struct Shift {
    int32_t shift;
    int32_t cleanPair;
};

Shift shiftFrom(const std::string& line, int32_t first) {
    for (int32_t start = first; start <= first + 1 && start < COLUMNS; ++start)
        for (int32_t shift : {1, -1})
            if (cleanFrom(line, start, shift)) return Shift{shift, start};
    return Shift{0, first};
}

void reportShift(int32_t number, const std::string& line, int32_t pair, Shift s,
                 int32_t blockLast) {
    int32_t x = xColumn(s.cleanPair) + s.shift;
    std::string xText = columnsText(line, x, 3), yText = columnsText(line, x + 4, 3);
    std::string name =
        columnsText(line, PICTURE_COLUMN + s.shift, static_cast<int32_t>(line.size()));
    char lines[48] = "";
    if (blockLast > number)
        std::snprintf(lines, sizeof lines, "lines %d to %d: ", number, blockLast);
    addFinding(number, xColumn(pair), SEVERITY_WARNING,
               "%sfields shifted one column %s from column %d (%s): %s; read one column %s, %s "
               "is %d, %s is %d and the picture name is '%s'",
               lines, s.shift > 0 ? "right" : "left", xColumn(pair), fieldName(pair, false).c_str(),
               s.shift > 0 ? "a character too many before it" : "a character missing before it",
               s.shift > 0 ? "later" : "earlier", fieldName(s.cleanPair, false).c_str(),
               numericValue(xText.data(), xText.size()), fieldName(s.cleanPair, true).c_str(),
               numericValue(yText.data(), yText.size()), name.c_str());
}

// What the blank column after a field separates it from, for the finding.
std::string afterField(int32_t pair, bool y) {
    if (!y) return fieldName(pair, true);
    return pair == GROUP_FIX_COLUMN ? "the picture name (column 89)" : fieldName(pair + 1, false);
}

void reportSeparators(int32_t number, const std::string& line) {
    for (int32_t pair = 0; pair < COLUMNS; ++pair)
        for (bool y : {false, true}) {
            int32_t field = xColumn(pair) + (y ? 4 : 0), separator = field + 3;
            if (blankColumn(line, separator)) continue;
            addFinding(number, separator, SEVERITY_WARNING,
                       "column %d holds '%c' where a blank separates %s (columns %d-%d) from %s: "
                       "it is not read; keep each field in its three columns",
                       separator, line[separator - 1], fieldName(pair, y).c_str(), field, field + 2,
                       afterField(pair, y).c_str());
        }
}

void reportNumbers(int32_t number, const std::string& line) {
    for (int32_t pair = 0; pair < COLUMNS; ++pair)
        for (bool y : {false, true}) {
            int32_t field = xColumn(pair) + (y ? 4 : 0);
            checkNumber(number, field, columnsText(line, field, 3), fieldName(pair, y).c_str());
        }
}

void checkPictureName(int32_t number, const std::string& line, bool shifted) {
    int32_t cel = number - 1;
    if (line.size() < static_cast<size_t>(PICTURE_COLUMN)) {
        addFinding(number, static_cast<int32_t>(line.size()) + 1, SEVERITY_WARNING,
                   "cel %d has no picture name: the line ends at column %d and the name starts "
                   "at column 89, so the picture is the prefix alone with .bmp",
                   cel, static_cast<int32_t>(line.size()));
        return;
    }
    std::string name = line.substr(PICTURE_COLUMN - 1);
    size_t last = name.find_last_not_of(' ');
    if (last == std::string::npos || shifted) return;
    if (name[0] == ' ')
        addFinding(number, PICTURE_COLUMN, SEVERITY_WARNING,
                   "the picture name starts with a blank at column 89, which is part of it "
                   "('%s.bmp'): the name starts right at column 89",
                   name.c_str());
    size_t blanks = name.size() - last - 1;
    if (blanks > 0)
        addFinding(number, PICTURE_COLUMN + static_cast<int32_t>(last) + 1, SEVERITY_WARNING,
                   "the picture name ends in %llu blank%s, which are part of it ('%s.bmp'): "
                   "remove them",
                   static_cast<unsigned long long>(blanks), blanks == 1 ? "" : "s", name.c_str());
}

} // namespace

int32_t checkCelColumns(int32_t number, const std::string& line, int32_t blockLast) {
    size_t tab = line.find('\t');
    if (tab >= static_cast<size_t>(PICTURE_COLUMN) - 1 && tab != std::string::npos) {
        // In the name it moves no field, but it is part of the name, and rarely meant.
        addFinding(number, static_cast<int32_t>(tab) + 1, SEVERITY_WARNING,
                   "a tab at column %d, in the picture name: it is part of the name; use a "
                   "space or none",
                   static_cast<int32_t>(tab) + 1);
    } else if (tab != std::string::npos) {
        // Every field after it is off by the tab's width: one finding says it all.
        addFinding(number, static_cast<int32_t>(tab) + 1, SEVERITY_WARNING,
                   "a tab at column %d: fields are at fixed columns; use spaces",
                   static_cast<int32_t>(tab) + 1);
        return static_cast<int32_t>(tab) + 1;
    }
    int32_t pair = firstFaultyPair(line);
    Shift shift = pair < COLUMNS ? shiftFrom(line, pair) : Shift{0, pair};
    if (shift.shift != 0) {
        if (blockLast != 0) reportShift(number, line, pair, shift, blockLast);
    } else if (pair < COLUMNS) {
        reportSeparators(number, line);
        reportNumbers(number, line);
    }
    checkPictureName(number, line, shift.shift != 0);
    return shift.shift != 0 ? xColumn(pair) : 0;
}

int32_t celLineShift(const std::string& line) {
    int32_t pair = firstFaultyPair(line);
    if (line.find('\t') < static_cast<size_t>(PICTURE_COLUMN) - 1 || pair == COLUMNS) return 0;
    return shiftFrom(line, pair).shift * xColumn(pair);
}
