// Inside the pixel code: the painters, which write one box or one image onto a page's pixels.
#pragma once
#include <cstdint>

#include "pixels/image.h"
#include "pixels/page_command.h"

constexpr uint32_t LOW_24 = 0x00FFFFFFu; // what a drawn image pixel keeps

// Called by the painters and by the building of an image's runs: whether a pixel is drawn.
inline bool opaquePixel(uint32_t pixel) {
    return (pixel & LOW_24) != (TRANSPARENT_COLOUR & LOW_24);
}

void paintBox(uint32_t* page, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
// Called by paintCommand and composition: fills a box already clipped to the page.

void paintImageRows(uint32_t* page, const Image* image, int32_t left, int32_t top, int32_t bandTop,
                    int32_t bandEnd, int32_t columnA, int32_t columnB);
// Called by composition for a band painted back to front: the vector draw of an image whose
// runs are prepared, only in page rows [bandTop, bandEnd) and columns [columnA, columnB).

void paintCommand(uint32_t* page, const PageCommand& command);
// Called by the command list for a draw done at once and by composition for a list it cannot
// compose: does one command on the page (nothing when page is null).
