// The painters: a box, or an image along its runs of opaque pixels (or, the reference path,
// testing every pixel), written straight onto a page's pixels.
#include "pixels/paint.h"

#include <algorithm>
#include <cstring>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/pixel_runs.h"

namespace {

// Source rows that land on the page for an image with its top at page row top.
struct RowRange {
    int32_t first, end;
};
RowRange rowsOnPage(const Image* image, int64_t top) {
    return RowRange{int32_t(std::max<int64_t>(0, -top)),
                    int32_t(std::min<int64_t>(image->height, int64_t(pageHeight()) - top))};
}

// Along the runs, in page rows [bandTop, bandEnd): the vector path of a draw done at once
// (on the shown page, or when the held-back list is full), or of a band painted back to
// front.
void drawAlongRuns(uint32_t* page, const Image* image, int64_t left, int64_t top, int32_t bandTop,
                   int32_t bandEnd, int32_t columnA, int32_t columnB) {
    int32_t pageW = pageWidth();
    forEachVisibleRun(
        image, left, top, columnA, columnB, bandTop, bandEnd, [](int32_t) { return true; },
        [&](int32_t y, const uint32_t* row, int32_t a, int32_t b) {
            copyOpaque(page + size_t(y) * pageW + size_t(left + a), row + a, b - a);
        });
}

// The reference: every pixel of every row tested on its own, no runs.
void drawEveryPixel(uint32_t* page, const Image* image, int64_t left, int64_t top) {
    int32_t pageW = pageWidth();
    RowRange rows = rowsOnPage(image, top);
    for (int32_t sy = rows.first; sy < rows.end; ++sy) {
        const uint32_t* row = imageRowIfPresent(image, sy);
        if (!row) continue;
        for (int32_t sx = 0; sx < image->width; ++sx) {
            int64_t px = left + sx;
            if (px >= 0 && px < pageW && opaquePixel(row[sx]))
                page[size_t(top + sy) * pageW + size_t(px)] = row[sx] & LOW_24;
        }
    }
}

void paintImage(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t path) {
    if (path == DRAW_VECTOR) {
        if (image->firstSpan)
            drawAlongRuns(page, image, left, top, 0, pageHeight(), 0, pageWidth());
    } else {
        drawEveryPixel(page, image, left, top);
    }
}

} // namespace

// The box's first row is filled pixel by pixel, the others are block copies of it: the C
// library's copy uses the widest moves the machine has, a plain fill loop does not.
void paintBox(uint32_t* page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    size_t rowLength = size_t(x2 - x1 + 1), pageW = size_t(pageWidth());
    uint32_t* first = page + size_t(y1) * pageW + x1;
    std::fill_n(first, rowLength, colour);
    for (int32_t y = y1 + 1; y <= y2; ++y)
        std::memcpy(first + size_t(y - y1) * pageW, first, rowLength * sizeof(uint32_t));
}

void paintImageRows(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t bandTop,
                    int32_t bandEnd, int32_t columnA, int32_t columnB) {
    if (image->firstSpan) drawAlongRuns(page, image, left, top, bandTop, bandEnd, columnA, columnB);
}

void paintCommand(uint32_t* page, const PageCommand& command) {
    if (!page) return;
    if (command.kind == COMMAND_IMAGE)
        paintImage(page, command.image, command.x1, command.y1, command.path);
    else
        paintBox(page, command.x1, command.y1, command.x2, command.y2, command.colour);
}
