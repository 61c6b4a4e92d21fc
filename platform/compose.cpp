// Front-to-back composition of a held-back page: per row, each command writes only the
// pixels that no command in front of it covers, and the fill takes what is left.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/page_commands.h"

namespace {

// One row's coverage: a bit per page pixel, and how many are set.
struct Coverage {
    uint64_t* words;
    int32_t wordCount;
    int32_t capacity;
    int32_t covered;
};

Coverage coverage;

bool makeCoverage(int32_t pageW) {
    int32_t words = (pageW + 63) / 64;
    if (words > coverage.capacity) {
        auto* grown = static_cast<uint64_t*>(std::realloc(coverage.words, size_t(words) * 8));
        if (!grown) return false;
        coverage.words = grown;
        coverage.capacity = words;
    }
    coverage.wordCount = words;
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

// Covers page columns [a, b) of the row: writes those not yet covered, merged into runs as
// long as the uncovered pixels run on, so a cel in front of nothing is one copy per run.
void cover(uint32_t* pageRow, int32_t a, int32_t b, const Source& source) {
    int32_t runStart = 0, runEnd = -1;
    for (int32_t w = a >> 6; w <= (b - 1) >> 6; ++w) {
        int32_t lo = std::max(a, w * 64) - w * 64, hi = std::min(b, w * 64 + 64) - w * 64;
        uint64_t mask =
            (hi == 64 ? ~uint64_t(0) : (uint64_t(1) << hi) - 1) & ~((uint64_t(1) << lo) - 1);
        uint64_t fresh = mask & ~coverage.words[w];
        if (!fresh) continue;
        coverage.words[w] |= fresh;
        coverage.covered += std::popcount(fresh);
        while (fresh) {
            int32_t s = std::countr_zero(fresh);
            uint64_t rest = ~(fresh >> s);
            int32_t n = rest ? std::countr_zero(rest) : 64 - s;
            fresh = n + s >= 64 ? 0 : fresh & ~(((uint64_t(1) << n) - 1) << s);
            int32_t start = w * 64 + s;
            if (start != runEnd) {
                if (runEnd > runStart) write(pageRow, runStart, runEnd, source);
                runStart = start;
            }
            runEnd = start + n;
        }
    }
    if (runEnd > runStart) write(pageRow, runStart, runEnd, source);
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
    std::fill_n(coverage.words, coverage.wordCount, 0);
    coverage.covered = 0;
    for (int32_t k = count - 1; k >= 1 && coverage.covered < pageW; --k) {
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
    if (coverage.covered < pageW) cover(pageRow, 0, pageW, Source{nullptr, commands[0].colour});
}

} // namespace

void composePage(uint32_t* page, const PageCommand* commands, int32_t count) {
    int32_t pageW = pageWidth(), pageH = pageHeight();
    if (!composable(commands, count) || !makeCoverage(pageW)) {
        for (int32_t k = 0; k < count; ++k)
            replayCommand(page, commands[k]);
        return;
    }
    for (int32_t y = 0; y < pageH; ++y)
        composeRow(page + size_t(y) * pageW, y, pageW, commands, count);
}
