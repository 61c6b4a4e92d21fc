// The pixels of a page that differ from a copy of what a window shows, found only inside the
// boxes where its drawing changed, and gathered into few boxes that hold little else.
#include <algorithm>
#include <bit>
#include <cstring>

#include "pixels/changes.h"
#include "pixels/pages.h"

namespace {

// Differing pixels this close together in a row are sent as one stretch: a box more costs
// more than the few unchanged pixels between.
constexpr int32_t ROW_GAP = 4;
// A row's stretch joins the box above when that box then grows by at most this many columns
// and the box is at most this much wider than the stretch.
constexpr int32_t COLUMN_SLACK = 4;
constexpr int32_t MAX_OPEN = 64; // boxes still growing down at once

struct Open {
    int32_t a, b; // columns [a, b)
    int32_t top;
    bool grown; // by this row
};

struct Gather {
    PageBox* boxes;
    int32_t most, count;
    bool full;
    Open open[MAX_OPEN];
    int32_t opened;
    ChangeCounts counts;
};

void emit(Gather& g, const Open& o, int32_t bottom) {
    if (g.count == g.most) {
        g.full = true;
        return;
    }
    g.boxes[g.count++] = PageBox{o.a, o.top, o.b - 1, bottom};
    g.counts.sent += int64_t(o.b - o.a) * (bottom - o.top + 1);
}

// Row y's stretch [a, b) extends a box above it of about the same columns, or opens one.
void place(Gather& g, int32_t y, int32_t a, int32_t b) {
    for (int32_t k = 0; k < g.opened; ++k) {
        Open& o = g.open[k];
        if (o.grown || o.b <= a || b <= o.a) continue;
        int32_t ua = std::min(a, o.a), ub = std::max(b, o.b);
        if (ub - ua - (b - a) > COLUMN_SLACK || ub - ua - (o.b - o.a) > COLUMN_SLACK) continue;
        o = Open{ua, ub, o.top, true};
        return;
    }
    if (g.opened == MAX_OPEN) { // too many at once: those so far are done
        for (int32_t k = 0; k < g.opened; ++k)
            emit(g, g.open[k], g.open[k].grown ? y : y - 1);
        g.opened = 0;
    }
    g.open[g.opened++] = Open{a, b, y, true};
}

// Closes the boxes that row y did not grow (their last row is y - 1).
void endRow(Gather& g, int32_t y) {
    int32_t kept = 0;
    for (int32_t k = 0; k < g.opened; ++k) {
        Open o = g.open[k];
        if (!o.grown) {
            emit(g, o, y - 1);
            continue;
        }
        o.grown = false;
        g.open[kept++] = o;
    }
    g.opened = kept;
}

// Four pixels as one value of the compilers' vector extension (GCC's and Clang's alike), so
// that comparing four is one wide compare on every target, the web page's too (there a loop of
// four compares stays four, and memcmp is a function call).
typedef uint32_t FourPixels __attribute__((vector_size(16)));

inline FourPixels fourAt(const uint32_t* p) {
    FourPixels v;
    std::memcpy(&v, p, sizeof v); // rows need not start on 16 bytes
    return v;
}

// Whether eight pixels of a equal those of b.
inline bool sameEight(const uint32_t* a, const uint32_t* b) {
    FourPixels differ = (fourAt(a) ^ fourAt(b)) | (fourAt(a + 4) ^ fourAt(b + 4));
    return (differ[0] | differ[1] | differ[2] | differ[3]) == 0;
}

// Bit k set when pixel k of a differs from that of b, for k below four.
inline uint32_t differingFour(const uint32_t* a, const uint32_t* b) {
    static_assert(ROW_GAP >= 3, "differing pixels of four in a row are one stretch");
    FourPixels bits = (fourAt(a) != fourAt(b)) & FourPixels{1, 2, 4, 8};
    return bits[0] | bits[1] | bits[2] | bits[3];
}

// Row y's differing stretches within columns [x1, x2], copied into shown as they are found.
void scanRow(Gather& g, const uint32_t* page, uint32_t* shown, int32_t y, int32_t x1, int32_t x2) {
    for (int32_t x = x1; x <= x2;) {
        // Eight pixels a compare while they are equal: most of a changed box is.
        while (x + 8 <= x2 + 1 && sameEight(page + x, shown + x))
            x += 8;
        while (x <= x2 && page[x] == shown[x])
            ++x;
        if (x > x2) break;
        int32_t a = x, last = x;
        g.counts.changed += 1;
        ++x;
        // The stretch goes on while the next differing pixel is at most ROW_GAP past the last.
        // Four pixels a test: a moved picture differs almost everywhere in its box.
        while (x <= x2 && x - last <= ROW_GAP) {
            if (x + 4 > x2 + 1) {
                if (page[x] != shown[x]) {
                    last = x;
                    g.counts.changed += 1;
                }
                ++x;
                continue;
            }
            uint32_t bits = differingFour(page + x, shown + x);
            if (bits != 0 && x + std::countr_zero(bits) - last > ROW_GAP) {
                x += std::countr_zero(bits); // the next stretch starts there
                break;
            }
            if (bits != 0) { // all four within ROW_GAP of one another: one stretch
                last = x + 31 - std::countl_zero(bits);
                g.counts.changed += std::popcount(bits);
            }
            x += 4;
        }
        std::memcpy(shown + a, page + a, size_t(last + 1 - a) * sizeof(uint32_t));
        place(g, y, a, last + 1);
    }
}

} // namespace

int32_t takeChangedPixels(const uint32_t* page, uint32_t* shown, const PageChanges& changes,
                          PageBox* boxes, int32_t most, ChangeCounts* counts) {
    static Gather g; // the open boxes' table is large for the stack of a web page's thread
    g.boxes = boxes;
    g.most = most;
    g.count = 0;
    g.full = false;
    g.counts = ChangeCounts{0, 0, 0};
    size_t width = size_t(pageWidth());
    for (int32_t k = 0; k < changes.count; ++k) {
        const PageBox& box = changes.boxes[k];
        g.opened = 0;
        for (int32_t y = box.y1; y <= box.y2; ++y) {
            scanRow(g, page + y * width, shown + y * width, y, box.x1, box.x2);
            endRow(g, y);
        }
        endRow(g, box.y2 + 1); // every box left is closed: none grew
        g.counts.compared += int64_t(box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1);
    }
    if (g.full) {
        // Too scattered to list: the changed boxes whole.
        g.count = std::min(changes.count, most);
        g.counts.sent = 0;
        for (int32_t k = 0; k < g.count; ++k) {
            const PageBox& box = changes.boxes[k];
            boxes[k] = box;
            for (int32_t y = box.y1; y <= box.y2; ++y)
                std::memcpy(shown + y * width + box.x1, page + y * width + box.x1,
                            size_t(box.x2 - box.x1 + 1) * sizeof(uint32_t));
            g.counts.sent += int64_t(box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1);
        }
    }
    if (counts) *counts = g.counts;
    return g.count;
}
