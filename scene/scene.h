// The Scene: every cel's positions in the ten sets, group, fix, home, grab offset and picture.
#pragma once
#include <cstdint>

struct Image; // the surface's off-screen picture; the Scene only holds its handle

constexpr int32_t MAX_CELS = 256;
constexpr int32_t COLUMNS = 11; // sets 0..9, then column 10: group (x table) and fix (y table)
constexpr int32_t GROUP_FIX_COLUMN = 10;
constexpr int32_t ABSENT = 999;

struct PositionTable {
    int32_t x[MAX_CELS + 1][COLUMNS];
    int32_t y[MAX_CELS + 1][COLUMNS];
};
using HomeTable = PositionTable;

struct GrabOffset {
    int32_t dx[MAX_CELS + 1];
    int32_t dy[MAX_CELS + 1];
};

struct CelRecord {
    int32_t hidden; // -1 when not shown in the current set
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    Image* image;
};

struct Scene {
    PositionTable position;
    HomeTable home;
    GrabOffset grab;
    CelRecord cel[MAX_CELS + 1];
    int32_t celCount;
    int32_t setCount;
};

// Every access to a table entry goes through these, so that a bad cel or column number ends
// the program with the run-time error 6 report naming the line of the access itself.
// Only the line is kept: std::source_location is missing from clang 14, which builds the
// fuzzers, while __builtin_LINE in a default argument gives the caller's line in both.
struct Where {
    uint32_t lineNumber;
    static constexpr Where current(uint32_t line = __builtin_LINE()) { return Where{line}; }
    constexpr uint32_t line() const { return lineNumber; }
};

void checkIndex(int32_t cel, int32_t column, Where where);
// Called by the accessors below; does not return when either index is out of range.

inline int32_t& posX(Scene& s, int32_t cel, int32_t col, Where w = Where::current()) {
    checkIndex(cel, col, w);
    return s.position.x[cel][col];
}
inline int32_t& posY(Scene& s, int32_t cel, int32_t col, Where w = Where::current()) {
    checkIndex(cel, col, w);
    return s.position.y[cel][col];
}
inline int32_t& homeX(Scene& s, int32_t cel, int32_t col, Where w = Where::current()) {
    checkIndex(cel, col, w);
    return s.home.x[cel][col];
}
inline int32_t& homeY(Scene& s, int32_t cel, int32_t col, Where w = Where::current()) {
    checkIndex(cel, col, w);
    return s.home.y[cel][col];
}
inline int32_t& grabDx(Scene& s, int32_t cel, Where w = Where::current()) {
    checkIndex(cel, 0, w);
    return s.grab.dx[cel];
}
inline int32_t& grabDy(Scene& s, int32_t cel, Where w = Where::current()) {
    checkIndex(cel, 0, w);
    return s.grab.dy[cel];
}
inline CelRecord& celRecord(Scene& s, int32_t cel, Where w = Where::current()) {
    checkIndex(cel, 0, w);
    return s.cel[cel];
}
inline int32_t& group(Scene& s, int32_t cel, Where w = Where::current()) {
    return posX(s, cel, GROUP_FIX_COLUMN, w);
}
inline int32_t& fix(Scene& s, int32_t cel, Where w = Where::current()) {
    return posY(s, cel, GROUP_FIX_COLUMN, w);
}

// Positions take any 32-bit value; sums and differences wrap instead of overflowing.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
