// Runs of page pixels written in one go (image pixels with the top byte cleared, or one colour),
// the opaque runs of an image's row found, and the walk along those that land on the page.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "pixels/image.h"
#include "pixels/paint.h"

namespace pixel_runs {
// Four pixels in one vector register where the compiler has them: at -O2 GCC does not turn
// loops of unknown length into vector code by itself.
typedef uint32_t Four __attribute__((vector_size(16)));
constexpr uint32_t KEEP = 0x00FFFFFFu; // what a drawn image pixel keeps

inline Four load(const uint32_t* p) {
    Four v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(uint32_t* p, Four v) {
    std::memcpy(p, &v, sizeof v);
}

constexpr uint32_t KEYED = TRANSPARENT_COLOUR & KEEP;

// Bit k set when pixel k of the eight at p is transparent: two compares of four pixels (one
// instruction each on SSE2, NEON and wasm SIMD), their lanes' bits joined.
inline uint32_t transparentBits(const uint32_t* p) {
    const Four keep = {KEEP, KEEP, KEEP, KEEP}, keyed = {KEYED, KEYED, KEYED, KEYED};
    const Four low = {1, 2, 4, 8}, high = {16, 32, 64, 128};
    Four t = (Four((load(p) & keep) == keyed) & low) | (Four((load(p + 4) & keep) == keyed) & high);
    t |= __builtin_shufflevector(t, t, 2, 3, 0, 1);
    return t[0] | t[1];
}
} // namespace pixel_runs

// The most opaque runs a row of this width can hold: every other pixel.
constexpr int32_t mostRunsInRow(int32_t width) {
    return (width + 1) / 2;
}

// Called by the building of an image's runs and by its test: the opaque runs of one row in
// one walk, into out (room for mostRunsInRow(width)); gives how many. Blocks of eight that do
// not end the run being looked at (all transparent outside a run, all opaque inside one) cost
// one test; the last pixels that fill no block count as a block whose missing pixels are
// transparent, so a run that reaches the row's end ends there.
inline int32_t findOpaqueRuns(const uint32_t* row, int32_t width, OpaqueSpan* out) {
    using namespace pixel_runs;
    int32_t count = 0, start = 0;
    bool inRun = false;
    for (int32_t x = 0; x < width; x += 8) {
        uint32_t transparent;
        if (width - x >= 8) {
            transparent = transparentBits(row + x);
        } else {
            transparent = 0xFFu << (width - x) & 0xFFu;
            for (int32_t k = 0; k < width - x; ++k)
                transparent |= uint32_t(!opaquePixel(row[x + k])) << k;
        }
        if (transparent == (inRun ? 0u : 0xFFu)) continue;
        // Each change between transparent and opaque inside the block starts or ends a run.
        uint32_t from = 0xFFu;
        for (;;) {
            uint32_t sought = (inRun ? transparent : ~transparent) & from;
            if (sought == 0) break;
            int32_t at = std::countr_zero(sought);
            if (inRun)
                out[count++] = OpaqueSpan{uint16_t(start), uint16_t(x + at - start)};
            else
                start = x + at;
            inRun = !inRun;
            from = 0xFFu << at & 0xFFu;
        }
    }
    if (inRun) out[count++] = OpaqueSpan{uint16_t(start), uint16_t(width - start)};
    return count;
}

// Called by drawing and composition for each run: n image pixels onto the page, top byte
// cleared. A run of four or more ends with four pixels that may overlap the ones before, so
// no run takes a pixel-by-pixel tail.
inline void copyOpaque(uint32_t* out, const uint32_t* source, int32_t n) {
    using namespace pixel_runs;
    const Four mask = {KEEP, KEEP, KEEP, KEEP};
    if (n < 4) {
        for (int32_t k = 0; k < n; ++k)
            out[k] = source[k] & KEEP;
        return;
    }
    for (int32_t k = 0; k < n - 4; k += 4)
        store(out + k, load(source + k) & mask);
    store(out + n - 4, load(source + n - 4) & mask);
}

// Called by composition for the stretches of a box or the fill: n page pixels in one colour.
inline void fillPixels(uint32_t* out, int32_t n, uint32_t colour) {
    using namespace pixel_runs;
    const Four four = {colour, colour, colour, colour};
    if (n < 4) {
        for (int32_t k = 0; k < n; ++k)
            out[k] = colour;
        return;
    }
    for (int32_t k = 0; k < n - 4; k += 4)
        store(out + k, four);
    store(out + n - 4, four);
}

// Called by drawing and composition: the opaque runs of an image with its top left at page
// (left, top), in page rows [bandTop, bandEnd) (within the page) and clipped to page columns
// [columnA, columnB) (within the page). Of each written row, takeRow(pageY) tells whether it is
// walked; then visit(pageY, row, a, b) takes each run's visible image columns [a, b).
template <typename TakeRow, typename Visit>
inline void forEachVisibleRun(const Image* image, int64_t left, int64_t top, int32_t columnA,
                              int32_t columnB, int32_t bandTop, int32_t bandEnd, TakeRow takeRow,
                              Visit visit) {
    if (!image->rows) return;
    int32_t clipL = int32_t(std::clamp<int64_t>(columnA - left, 0, image->width));
    int32_t clipR = int32_t(std::clamp<int64_t>(columnB - left, 0, image->width));
    int32_t first = int32_t(std::clamp<int64_t>(bandTop - top, 0, image->height));
    int32_t end = int32_t(std::clamp<int64_t>(bandEnd - top, 0, image->height));
    if (clipL >= clipR) return;
    for (int32_t sy = first; sy < end; ++sy) {
        int32_t y = int32_t(top + sy);
        const uint32_t* row = image->rows[sy];
        if (!row || !takeRow(y)) continue;
        const OpaqueSpan* span = image->spans + image->firstSpan[sy];
        const OpaqueSpan* last = image->spans + image->firstSpan[sy + 1];
        // Runs are in order: stop at the first that starts right of the page.
        for (; span != last && span->start < clipR; ++span) {
            int32_t a = std::max<int32_t>(span->start, clipL);
            int32_t b = std::min<int32_t>(span->start + span->length, clipR);
            if (a < b) visit(y, row, a, b);
        }
    }
}
