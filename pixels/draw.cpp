// The transparent draw: each image's runs of opaque pixels are found once and the draw goes to
// the command list, which paints along the runs; the reference path tests every pixel instead.
#include <algorithm>
#include <cstdlib>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/page_commands.h"
#include "pixels/pages.h"
#include "pixels/paint.h"
#include "pixels/pixel_runs.h"
#include "pixels/status.h"

namespace {

DrawPath drawPath = DRAW_VECTOR;

void dropRuns(Image* image) {
    std::free(image->firstSpan);
    std::free(image->spans);
    image->firstSpan = nullptr;
    image->spans = nullptr;
}

// Gives the run table room for one more row's runs after count; false when memory runs out.
bool roomForRow(Image* image, size_t count, size_t& room) {
    size_t most = size_t(mostRunsInRow(image->width));
    if (image->spans && room - count >= most) return true;
    room = std::max({room * 2, count + most, size_t(image->height) * 4});
    auto* grown = static_cast<OpaqueSpan*>(std::realloc(image->spans, room * sizeof(OpaqueSpan)));
    if (grown) image->spans = grown;
    return grown != nullptr;
}

// Builds the runs of an image in one walk over its rows; false when memory runs out. Rows
// never written have none. The table grows as rows need room (four runs a row to begin
// with) and is cut to its size at the end.
bool prepareRuns(Image* image) {
    image->firstSpan = static_cast<uint32_t*>(std::malloc((size_t(image->height) + 1) * 4));
    size_t count = 0, room = 0;
    int64_t pixels = 0;
    // An image without runs still gets a table, so that a built image is told by firstSpan.
    bool fits = image->firstSpan && roomForRow(image, count, room);
    for (int32_t y = 0; fits && y < image->height; ++y) {
        image->firstSpan[y] = uint32_t(count);
        const uint32_t* row = imageRowIfPresent(image, y);
        if (!row || !(fits = roomForRow(image, count, room))) continue;
        int32_t found = findOpaqueRuns(row, image->width, image->spans + count);
        for (int32_t k = 0; k < found; ++k)
            pixels += image->spans[count + k].length;
        count += size_t(found);
    }
    if (!fits) {
        dropRuns(image);
        return false;
    }
    if (auto* cut = static_cast<OpaqueSpan*>(
            std::realloc(image->spans, std::max<size_t>(count, 1) * sizeof(OpaqueSpan))))
        image->spans = cut;
    image->firstSpan[image->height] = uint32_t(count);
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
