// The web page's canvas given only the changed rectangles of the window's pixels.
#include "platform/web/web_present.h"

#include <emscripten.h>

extern "C" void dolvanShowRects(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                                const int32_t* rects, int32_t count);
// In web_present.js: copies the rects into the canvas's image and draws them.

void showOnCanvas(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                  const int32_t* rects, int32_t count) {
    dolvanShowRects(pixels, pitch, width, height, rects, count);
    // The frame loop and start-up block through ASYNCIFY: the page is drawn on screen only
    // when the browser gets control back.
    emscripten_sleep(0);
}
