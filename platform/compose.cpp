// Front-to-back composition of a held-back page: per row, each command writes only the
// pixels that no command in front of it covers, and the fill takes what is left.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/page_commands.h"

namespace {

// One row's uncovered columns, as sorted gaps [start, end); a cover is cut out of them. Two
// lists, the one being cut and the one being made.
struct Gaps {
    int32_t* lists[2];
    int32_t capacity; // pairs per list
    int32_t current;
    int32_t count;
};

Gaps gaps;

bool makeGaps(int32_t pageW) {
    int32_t most = pageW / 2 + 2; // gaps are at least one column apart
    if (most > gaps.capacity) {
        for (int32_t*& list : gaps.lists) {
            auto* grown = static_cast<int32_t*>(std::realloc(list, size_t(most) * 8));
            if (!grown) return false;
            list = grown;
        }
        gaps.capacity = most;
    }
    return true;
}

// Where the pixels of one cover come from: an image row (pixel x at source[x]) or a colour.
struct Source {
    const uint32_t* pixels;
    uint32_t colour;
};

void write(uint32_t* pageRow, int32_t a, int32_t b, const Source& source) {
    if (source.pixels)
        copyOpaque(pageRow + a, source.pixels + a, b - a);
    else
        std::fill(pageRow + a, pageRow + b, source.colour);
}

// Covers page columns [a, b) of the row: writes the uncovered ones and cuts them out.
void cover(uint32_t* pageRow, int32_t a, int32_t b, const Source& source) {
    const int32_t* from = gaps.lists[gaps.current];
    int32_t n = gaps.count;
    if (n == 0 || b <= from[0] || a >= from[2 * n - 1]) return;
    int32_t* to = gaps.lists[1 - gaps.current];
    int32_t made = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t start = from[2 * i], end = from[2 * i + 1];
        if (end <= a || start >= b) {
            to[2 * made] = start, to[2 * made + 1] = end, ++made;
            continue;
        }
        int32_t x0 = std::max(a, start), x1 = std::min(b, end);
        write(pageRow, x0, x1, source);
        if (start < x0) to[2 * made] = start, to[2 * made + 1] = x0, ++made;
        if (x1 < end) to[2 * made] = x1, to[2 * made + 1] = end, ++made;
    }
    gaps.current = 1 - gaps.current;
    gaps.count = made;
}

// Whether every command can be composed: vector draws with their runs, boxes, one fill first.
bool composable(const PageCommand* commands, int32_t count) {
    if (count == 0 || commands[0].kind != COMMAND_FILL) return false;
    for (int32_t k = 1; k < count; ++k) {
        const PageCommand& c = commands[k];
        if (c.kind == COMMAND_FILL) return false;
        if (c.kind == COMMAND_IMAGE && (c.path != DRAW_VECTOR || !c.image->firstSpan)) return false;
    }
    return true;
}

// The commands of one row, front first, until the row is covered.
void composeRow(uint32_t* pageRow, int32_t y, int32_t pageW, const PageCommand* commands,
                int32_t count) {
    gaps.current = 0;
    gaps.count = 1;
    gaps.lists[0][0] = 0;
    gaps.lists[0][1] = pageW;
    for (int32_t k = count - 1; k >= 1 && gaps.count > 0; --k) {
        const PageCommand& c = commands[k];
        if (c.kind == COMMAND_BOX) {
            if (y >= c.y1 && y <= c.y2) cover(pageRow, c.x1, c.x2 + 1, Source{nullptr, c.colour});
            continue;
        }
        const Image* image = c.image;
        int64_t sy = int64_t(y) - c.y1;
        if (sy < 0 || sy >= image->height) continue;
        const uint32_t* row = imageRowIfPresent(image, int32_t(sy));
        if (!row) continue;
        int64_t left = c.x1;
        const OpaqueSpan* span = image->spans + image->firstSpan[sy];
        const OpaqueSpan* end = image->spans + image->firstSpan[sy + 1];
        // The row's pixel for page column x is at row[x - left].
        Source source{row - left, 0};
        for (; span != end; ++span) {
            if (left + span->start >= pageW) break; // runs are in order: the rest are right
            int64_t a = std::max<int64_t>(left + span->start, 0);
            int64_t b = std::min<int64_t>(left + span->start + span->length, pageW);
            if (a < b) cover(pageRow, int32_t(a), int32_t(b), source);
        }
    }
    cover(pageRow, 0, pageW, Source{nullptr, commands[0].colour}); // the fill takes the rest
}

// How many times over the drawing's boxes cover the page: below COMPOSE_OVERDRAW, the
// bookkeeping per row costs more than writing some pixels twice, and the commands are done
// in order instead.
constexpr double COMPOSE_OVERDRAW = 8.0;

double overdraw(const PageCommand* commands, int32_t count, int32_t pageW, int32_t pageH) {
    double area = 0;
    for (int32_t k = 1; k < count; ++k) {
        const PageCommand& c = commands[k];
        int64_t x1 = c.x1, y1 = c.y1, x2 = c.x2 + int64_t(1), y2 = c.y2 + int64_t(1);
        if (c.kind == COMMAND_IMAGE) x2 = x1 + c.image->width, y2 = y1 + c.image->height;
        int64_t w = std::min<int64_t>(x2, pageW) - std::max<int64_t>(x1, 0);
        int64_t h = std::min<int64_t>(y2, pageH) - std::max<int64_t>(y1, 0);
        if (w > 0 && h > 0) area += double(w) * double(h);
    }
    return area / (double(pageW) * double(pageH));
}

} // namespace

void composePage(uint32_t* page, const PageCommand* commands, int32_t count) {
    int32_t pageW = pageWidth(), pageH = pageHeight();
    if (!composable(commands, count) ||
        overdraw(commands, count, pageW, pageH) < COMPOSE_OVERDRAW || !makeGaps(pageW)) {
        for (int32_t k = 0; k < count; ++k)
            replayCommand(page, commands[k]);
        return;
    }
    for (int32_t y = 0; y < pageH; ++y)
        composeRow(page + size_t(y) * pageW, y, pageW, commands, count);
}
