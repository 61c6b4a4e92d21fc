// Composition of a held-back page, a band of rows at a time: a lightly drawn band is painted
// back to front, a heavily drawn one front to back, each pixel written once.
#include "pixels/compose.h"

#include <algorithm>
#include <cstdlib>

#include "pixels/changes.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/paint.h"
#include "pixels/pixel_runs.h"

namespace {

// The page's covered pixels, one bit each (row y's column x is bit x % 64 of word
// y * stride + x / 64), and how many of each row are covered: a row whose every pixel is
// covered takes nothing more, and once every row of the band is, no command behind is
// looked at.
struct Coverage {
    uint64_t* words;
    int32_t* covered;
    size_t capacity;  // bytes
    int32_t stride;   // words per row
    int32_t rowsOpen; // of the band being composed
    int32_t left;     // the columns being composed: [left, right)
    int32_t right;
};

Coverage coverage;

// The coverage of a page of this size, nothing covered; false when memory runs out.
bool startCoverage(int32_t pageW, int32_t pageH) {
    int32_t stride = (pageW + 63) / 64;
    size_t wordBytes = size_t(stride) * size_t(pageH) * 8, bytes = wordBytes + size_t(pageH) * 4;
    if (bytes > coverage.capacity) {
        void* grown = std::realloc(coverage.words, bytes);
        if (!grown) return false;
        coverage.words = static_cast<uint64_t*>(grown);
        coverage.capacity = bytes;
    }
    coverage.covered =
        reinterpret_cast<int32_t*>(reinterpret_cast<char*>(coverage.words) + wordBytes);
    coverage.stride = stride;
    std::fill_n(reinterpret_cast<char*>(coverage.words), bytes, 0);
    return true;
}

// Where the pixels of one cover come from: an image row (pixel x at source[x]) or a colour.
struct Source {
    const uint32_t* pixels;
    uint32_t colour;
};

inline __attribute__((always_inline)) void write(uint32_t* pageRow, int32_t a, int32_t b,
                                                 const Source& source) {
    if (source.pixels)
        copyOpaque(pageRow + a, source.pixels + a, b - a);
    else
        fillPixels(pageRow + a, b - a, source.colour);
}

// The bits of a word from column a's on, and up to column b - 1's (b > 0).
uint64_t bitsFrom(int32_t a) {
    return ~uint64_t(0) << (a & 63);
}
uint64_t bitsBefore(int32_t b) {
    return ~uint64_t(0) >> (63 - ((b - 1) & 63));
}

void markCovered(uint64_t* words, int32_t a, int32_t b) {
    int32_t first = a >> 6, last = (b - 1) >> 6;
    uint64_t head = bitsFrom(a), tail = bitsBefore(b);
    if (first == last) {
        words[first] |= head & tail;
        return;
    }
    words[first] |= head;
    for (int32_t w = first + 1; w < last; ++w)
        words[w] = ~uint64_t(0);
    words[last] |= tail;
}

void addCovered(int32_t y, int32_t written) {
    coverage.covered[y] += written;
    if (coverage.covered[y] == coverage.right - coverage.left) --coverage.rowsOpen;
}

// A cover inside one word of the row, the common case: wholly free (one write), wholly
// hidden (nothing), or its free stretches one by one.
void coverInWord(uint32_t* pageRow, int32_t y, int32_t a, int32_t b, const Source& source) {
    uint64_t& word = coverage.words[size_t(y) * coverage.stride + size_t(a >> 6)];
    uint64_t range = bitsFrom(a) & bitsBefore(b);
    uint64_t open = range & ~word;
    if (!open) return;
    word |= range;
    if (open == range) {
        write(pageRow, a, b, source);
        addCovered(y, b - a);
        return;
    }
    int32_t base = a & ~63, written = 0;
    while (open) {
        int32_t start = __builtin_ctzll(open);
        // Not the whole word, which is the wholly free case: the stretch ends inside it.
        int32_t length = __builtin_ctzll(~(open >> start));
        write(pageRow, base + start, base + start + length, source);
        written += length;
        open &= ~(((uint64_t(1) << length) - 1) << start);
    }
    addCovered(y, written);
}

// Covers columns [a, b) of page row y (0 <= a < b <= page width): writes the pixels not
// covered yet, each stretch of them in one go, and marks them all covered.
void cover(uint32_t* pageRow, int32_t y, int32_t a, int32_t b, const Source& source) {
    if (a >> 6 == (b - 1) >> 6) {
        coverInWord(pageRow, y, a, b, source);
        return;
    }
    uint64_t* words = coverage.words + size_t(y) * coverage.stride;
    int32_t written = 0, x = a;
    while (x < b) {
        int32_t w = x >> 6;
        uint64_t open = ~words[w] & bitsFrom(x);
        while (!open) {
            if (++w << 6 >= b) break;
            open = ~words[w];
        }
        if (!open) break;
        int32_t start = (w << 6) + __builtin_ctzll(open);
        if (start >= b) break;
        uint64_t shut = words[w] & bitsFrom(start);
        while (!shut) {
            if (++w << 6 >= b) break;
            shut = words[w];
        }
        int32_t end = shut ? std::min(b, (w << 6) + __builtin_ctzll(shut)) : b;
        write(pageRow, start, end, source);
        written += end - start;
        x = end;
    }
    if (written == 0) return;
    markCovered(words, a, b);
    addCovered(y, written);
}

bool rowOpen(int32_t y) {
    return coverage.covered[y] < coverage.right - coverage.left;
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

// A draw's opaque runs in page rows [bandTop, bandEnd), row by row, clipped to the page,
// against what is covered already.
void coverWithImage(uint32_t* page, int32_t pageW, int32_t bandTop, int32_t bandEnd,
                    const PageCommand& c) {
    int64_t left = c.x1;
    forEachVisibleRun(
        c.image, left, c.y1, coverage.left, coverage.right, bandTop, bandEnd,
        [](int32_t y) { return rowOpen(y); },
        [&](int32_t y, const uint32_t* row, int32_t a, int32_t b) {
            // The row's pixel for page column x is at row[x - left].
            cover(page + size_t(y) * pageW, y, int32_t(left + a), int32_t(left + b),
                  Source{row - left, 0});
        });
}

// Rows per band: measured on the benchmark's scenes, 16 to 64 rows beat both a row and
// the whole page at a time.
constexpr int32_t COMPOSE_BAND = 32;

// Whether painting the band back to front costs less than composing it. Painting writes
// every opaque pixel of every draw, each run cheaply, into band rows that stay in the cache;
// composing writes each pixel once, but asks of every run it meets what is covered already,
// which costs about as much as painting a few dozen pixels; it wins where draws overlap much
// and their runs are long. The weights were measured on the benchmark's scenes (full-page
// and typical cels, one to 256 of them): painting wins while the pixels drawn stay under
// RUN_WEIGHT pixels per run plus AREA_WEIGHT of the band.
constexpr double RUN_WEIGHT = 43, AREA_WEIGHT = 0.7;

ComposeChoice composeChoice = COMPOSE_BY_COST;

bool paintCheaper(const PageCommand* commands, int32_t count, int32_t bandTop, int32_t bandEnd) {
    double pixels = 0, runs = 0;
    for (int32_t k = 1; k < count; ++k) {
        const PageCommand& c = commands[k];
        if (c.kind == COMMAND_BOX) {
            int32_t rows = std::min(c.y2 + 1, bandEnd) - std::max(c.y1, bandTop);
            int32_t columns = std::min(c.x2 + 1, coverage.right) - std::max(c.x1, coverage.left);
            if (rows <= 0 || columns <= 0) continue;
            pixels += double(rows) * double(columns);
            runs += rows;
            continue;
        }
        // The image's runs and pixels in the band's rows, by the share of its columns on
        // the page.
        const Image* image = c.image;
        int64_t first = std::clamp<int64_t>(int64_t(bandTop) - c.y1, 0, image->height);
        int64_t end = std::clamp<int64_t>(int64_t(bandEnd) - c.y1, 0, image->height);
        int64_t columns = std::min<int64_t>(int64_t(c.x1) + image->width, coverage.right) -
                          std::max<int64_t>(c.x1, coverage.left);
        if (first >= end || columns <= 0) continue;
        double shown = double(columns) / double(image->width);
        runs += shown * double(image->firstSpan[end] - image->firstSpan[first]);
        pixels += shown * double(end - first) * double(image->opaquePixels) / double(image->height);
    }
    double area = double(bandEnd - bandTop) * double(coverage.right - coverage.left);
    return pixels < RUN_WEIGHT * runs + AREA_WEIGHT * area;
}

// Back to front, as the commands were given, in page rows [bandTop, bandEnd).
void paintBand(uint32_t* page, int32_t pageW, int32_t bandTop, int32_t bandEnd,
               const PageCommand* commands, int32_t count) {
    int32_t left = coverage.left, right = coverage.right;
    if (left == 0 && right == pageW) // the fill's rows follow each other: one run
        fillPixels(page + size_t(bandTop) * pageW, (bandEnd - bandTop) * pageW, commands[0].colour);
    else
        paintBox(page, left, bandTop, right - 1, bandEnd - 1, commands[0].colour);
    for (int32_t k = 1; k < count; ++k) {
        const PageCommand& c = commands[k];
        if (c.kind == COMMAND_IMAGE) {
            paintImageRows(page, c.image, c.x1, c.y1, bandTop, bandEnd, left, right);
            continue;
        }
        int32_t top = std::max(c.y1, bandTop), bottom = std::min(c.y2, bandEnd - 1);
        int32_t a = std::max(c.x1, left), b = std::min(c.x2, right - 1);
        if (top <= bottom && a <= b) paintBox(page, a, top, b, bottom, c.colour);
    }
}

// Front to back, in page rows [bandTop, bandEnd): each command writes what no command in
// front of it covers, and the fill takes what is left.
void composeBand(uint32_t* page, int32_t pageW, int32_t bandTop, int32_t bandEnd,
                 const PageCommand* commands, int32_t count) {
    coverage.rowsOpen = bandEnd - bandTop;
    for (int32_t k = count - 1; k >= 1 && coverage.rowsOpen > 0; --k) {
        const PageCommand& c = commands[k];
        if (c.kind == COMMAND_IMAGE) {
            coverWithImage(page, pageW, bandTop, bandEnd, c);
            continue;
        }
        Source colour{nullptr, c.colour};
        int32_t a = std::max(c.x1, coverage.left), b = std::min(c.x2 + 1, coverage.right);
        if (a >= b) continue;
        for (int32_t y = std::max(c.y1, bandTop); y <= std::min(c.y2, bandEnd - 1); ++y)
            if (rowOpen(y)) cover(page + size_t(y) * pageW, y, a, b, colour);
    }
    Source fill{nullptr, commands[0].colour};
    for (int32_t y = bandTop; y < bandEnd && coverage.rowsOpen > 0; ++y)
        if (rowOpen(y)) cover(page + size_t(y) * pageW, y, coverage.left, coverage.right, fill);
}

// The commands in one box of the page (within it), a band of its rows at a time: its page
// rows stay in the cache while the commands' pixels are read a few rows each, in order.
void composeBox(uint32_t* page, const PageCommand* commands, int32_t count, const PageBox& box) {
    int32_t pageW = pageWidth();
    coverage.left = box.x1;
    coverage.right = box.x2 + 1;
    for (int32_t y0 = box.y1; y0 <= box.y2; y0 += COMPOSE_BAND) {
        int32_t y1 = std::min(box.y2 + 1, y0 + COMPOSE_BAND);
        bool paint = composeChoice == COMPOSE_BY_COST ? paintCheaper(commands, count, y0, y1)
                                                      : composeChoice == COMPOSE_PAINT;
        if (paint)
            paintBand(page, pageW, y0, y1, commands, count);
        else
            composeBand(page, pageW, y0, y1, commands, count);
    }
}

} // namespace

void setComposeChoice(ComposeChoice choice) {
    composeChoice = choice;
}

void composePage(uint32_t* page, const PageCommand* commands, int32_t count,
                 const PageChanges& boxes) {
    int32_t pageW = pageWidth(), pageH = pageHeight();
    if (!composable(commands, count) || pageW <= 0 || pageH <= 0 || !startCoverage(pageW, pageH)) {
        for (int32_t k = 0; k < count; ++k)
            paintCommand(page, commands[k]);
        return;
    }
    for (int32_t k = 0; k < boxes.count; ++k) {
        if (k > 0) startCoverage(pageW, pageH); // the same size: no new memory
        composeBox(page, commands, count, boxes.boxes[k]);
    }
}
