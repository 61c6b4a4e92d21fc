// The web page's canvas given only the changed rectangles of the window's pixels.
#include "platform/web/web_present.h"

extern "C" void dolvanShowRects(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                                const int32_t* rects, int32_t count);
// In web_present.js: draws the rects on the canvas from a view of the pixels.

void showOnCanvas(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                  const int32_t* rects, int32_t count) {
    // The browser shows the canvas when it gets control back. That is soon: the SDL back end
    // presents in its event pump, and the frame's pause (or the key wait) follows within the
    // frame and gives the browser its turn. A turn here as well would cost every changed frame
    // a second one.
    dolvanShowRects(pixels, pitch, width, height, rects, count);
}
