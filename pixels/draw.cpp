// The transparent draw: each image's runs of opaque pixels are found once and the draw goes to
// the command list, which paints along the runs; the reference path tests every pixel instead.
#include <algorithm>
#include <new>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/page_commands.h"
#include "pixels/pages.h"
#include "pixels/paint.h"
#include "pixels/status.h"

namespace {

DrawPath drawPath = DRAW_VECTOR;

// Walks one row's opaque runs; used twice, to count them and then to store them, so the
// tables get their exact size (at most one run per two pixels).
template <typename Visit> void forEachRun(const uint32_t* row, int32_t width, Visit visit) {
    int32_t x = 0;
    while (x < width) {
        while (x < width && !opaquePixel(row[x]))
            ++x;
        int32_t start = x;
        while (x < width && opaquePixel(row[x]))
            ++x;
        if (x > start) visit(start, x - start);
    }
}

void dropRuns(Image* image) {
    delete[] image->firstSpan;
    delete[] image->spans;
    image->firstSpan = nullptr;
    image->spans = nullptr;
}

// Builds the runs of an image; false when memory runs out. Rows never written have none.
bool prepareRuns(Image* image) {
    size_t spanCount = 0;
    int64_t pixels = 0;
    for (int32_t y = 0; y < image->height; ++y)
        if (const uint32_t* row = imageRowIfPresent(image, y))
            forEachRun(row, image->width, [&](int32_t, int32_t length) {
                spanCount += 1;
                pixels += length;
            });
    image->firstSpan = new (std::nothrow) uint32_t[size_t(image->height) + 1];
    image->spans = new (std::nothrow) OpaqueSpan[std::max<size_t>(spanCount, 1)];
    if (!image->firstSpan || !image->spans) {
        dropRuns(image);
        return false;
    }
    uint32_t span = 0;
    for (int32_t y = 0; y < image->height; ++y) {
        image->firstSpan[y] = span;
        if (const uint32_t* row = imageRowIfPresent(image, y))
            forEachRun(row, image->width, [&](int32_t start, int32_t length) {
                image->spans[span++] = OpaqueSpan{uint16_t(start), uint16_t(length)};
            });
    }
    image->firstSpan[image->height] = span;
    image->opaquePixels = pixels;
    return true;
}

} // namespace

void setDrawPath(DrawPath path) {
    drawPath = path;
}

void prepareImage(Image* image) {
    if (image && !image->firstSpan) prepareRuns(image);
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
    forgetImageInPages(image);
    dropRuns(image);
    freeImagePixels(image);
    delete image;
}

int32_t drawTransparent(double x, double y, Image* image) {
    if (!image || !pagesOpen()) return STATUS_NO_TARGET;
    int64_t left = pixelCoordinate(x), top = pixelCoordinate(y);
    if (left >= pageWidth() || top >= pageHeight() || left + image->width <= 0 ||
        top + image->height <= 0)
        return STATUS_OK; // wholly outside
    // The runs are made now: a held-back draw then shows the picture as it is at this call,
    // since imageChanged does the held-back drawing before it drops them.
    if (!image->firstSpan && !prepareRuns(image)) return STATUS_NO_MEMORY;
    // The reference path draws at once, so each draw is done on its own, back to front.
    submitCommand(PageCommand{COMMAND_IMAGE, 0, image, image->serial, int32_t(left), int32_t(top),
                              0, 0, drawPath},
                  drawPath != DRAW_VECTOR);
    return STATUS_OK;
}
