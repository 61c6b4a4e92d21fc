// The transparent draw: each image's runs of opaque pixels are found once, with those pixels
// kept apart with the top byte cleared, so a draw is one block copy per visible run.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/page_commands.h"
#include "platform/surface.h"

namespace {

constexpr uint32_t LOW_24 = 0x00FFFFFFu;
constexpr uint32_t MAGENTA = 0x00FF00FFu;

DrawPath drawPath = DRAW_VECTOR;

bool opaque(uint32_t pixel) {
    return (pixel & LOW_24) != MAGENTA;
}

// Walks one row's opaque runs; used twice, to count them and then to store them, so the
// tables get their exact size (at most one run per two pixels, plus one per row).
template <typename Visit> void forEachRun(const uint32_t* row, int32_t width, Visit visit) {
    int32_t x = 0;
    while (x < width) {
        while (x < width && !opaque(row[x]))
            ++x;
        int32_t start = x;
        while (x < width && opaque(row[x]))
            ++x;
        if (x > start) visit(start, x - start);
    }
}

void dropRuns(Image* image) {
    delete[] image->rows;
    delete[] image->spans;
    std::free(image->opaque);
    image->rows = nullptr;
    image->spans = nullptr;
    image->opaque = nullptr;
}

// Builds the runs and the opaque pixels of an image; false when memory runs out.
bool prepareRuns(Image* image) {
    size_t spanCount = 0, pixelCount = 0;
    for (int32_t y = 0; y < image->height; ++y)
        forEachRun(image->pixels + size_t(y) * image->width, image->width,
                   [&](int32_t, int32_t length) {
                       spanCount += 1;
                       pixelCount += size_t(length);
                   });
    image->rows = new (std::nothrow) RowRuns[size_t(image->height) + 1];
    image->spans = new (std::nothrow) OpaqueSpan[std::max<size_t>(spanCount, 1)];
    image->opaque = static_cast<uint32_t*>(std::malloc(std::max<size_t>(pixelCount, 1) * 4));
    if (!image->rows || !image->spans || !image->opaque) {
        dropRuns(image);
        return false;
    }
    uint32_t span = 0, pixel = 0;
    for (int32_t y = 0; y < image->height; ++y) {
        const uint32_t* row = image->pixels + size_t(y) * image->width;
        image->rows[y] = RowRuns{span, pixel};
        forEachRun(row, image->width, [&](int32_t start, int32_t length) {
            image->spans[span++] = OpaqueSpan{uint16_t(start), uint16_t(length)};
            for (int32_t k = 0; k < length; ++k)
                image->opaque[pixel++] = row[start + k] & LOW_24;
        });
    }
    image->rows[image->height] = RowRuns{span, pixel};
    return true;
}

// Copies n pixels of one run to out. The vector path copies the prepared pixels in one block
// (the C library's copy uses the widest moves the machine has); the portable path clears the
// top byte of the image's own pixels one by one.
struct VectorCopy {
    static void run(uint32_t* out, const uint32_t* prepared, const uint32_t*, int32_t n) {
        std::memcpy(out, prepared, size_t(n) * sizeof(uint32_t));
    }
};
struct PortableCopy {
    static void run(uint32_t* out, const uint32_t*, const uint32_t* source, int32_t n) {
        for (int32_t k = 0; k < n; ++k)
            out[k] = source[k] & LOW_24;
    }
};

// Draws source rows [firstRow, endRow) with the image's left edge at page column `left`
// and its top at page row `top`.
template <typename Copy>
void drawRows(const Image* image, uint32_t* page, int32_t pageW, int64_t left, int64_t top,
              int32_t firstRow, int32_t endRow) {
    // Source columns that land on the page: [clipL, clipR).
    int32_t clipL = int32_t(std::max<int64_t>(0, -left));
    int32_t clipR = int32_t(std::min<int64_t>(image->width, pageW - left));
    for (int32_t sy = firstRow; sy < endRow; ++sy) {
        uint32_t* pageRow = page + size_t(top + sy) * pageW;
        const uint32_t* row = image->pixels + size_t(sy) * image->width;
        const OpaqueSpan* span = image->spans + image->rows[sy].firstSpan;
        const OpaqueSpan* end = image->spans + image->rows[sy + 1].firstSpan;
        const uint32_t* prepared = image->opaque + image->rows[sy].firstPixel;
        // Runs are in order: stop at the first that starts right of the page.
        for (; span != end && span->start < clipR; prepared += span->length, ++span) {
            int32_t a = std::max<int32_t>(span->start, clipL);
            int32_t b = std::min<int32_t>(span->start + span->length, clipR);
            if (a < b)
                Copy::run(pageRow + (left + a), prepared + (a - span->start), row + a, b - a);
        }
    }
}

} // namespace

void setDrawPath(DrawPath path) {
    drawPath = path;
}

void imageChanged(Image* image) {
    if (!image) return;
    flushWorkPage(); // a held-back draw of this image shows it as it was asked for
    dropRuns(image);
    image->serial = nextImageSerial();
}

void freeImage(Image* image) {
    if (!image) return;
    flushWorkPage();
    dropRuns(image);
    std::free(image->pixels);
    delete image;
}

void paintImage(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t path) {
    if (!image->rows) return;
    int32_t pageW = pageWidth(), pageH = pageHeight();
    int32_t firstRow = int32_t(std::max<int64_t>(0, -int64_t(top)));
    int32_t endRow = int32_t(std::min<int64_t>(image->height, int64_t(pageH) - top));
    if (path == DRAW_VECTOR)
        drawRows<VectorCopy>(image, page, pageW, left, top, firstRow, endRow);
    else
        drawRows<PortableCopy>(image, page, pageW, left, top, firstRow, endRow);
}

int32_t drawTransparent(double x, double y, Image* image) {
    if (!image || !pagesOpen()) return STATUS_NO_TARGET;
    int64_t left = pixelCoordinate(x), top = pixelCoordinate(y);
    if (left >= pageWidth() || top >= pageHeight() || left + image->width <= 0 ||
        top + image->height <= 0)
        return STATUS_OK; // wholly outside
    // The runs are made now: a held-back draw then shows the picture as it is at this call,
    // since imageChanged does the held-back drawing before it drops them.
    if (!image->rows && !prepareRuns(image)) return STATUS_NO_MEMORY;
    // The portable path reads the image's own pixels, so it draws at once.
    submitCommand(PageCommand{COMMAND_IMAGE, 0, image, image->serial, int32_t(left), int32_t(top),
                              0, 0, drawPath},
                  drawPath != DRAW_VECTOR);
    return STATUS_OK;
}
