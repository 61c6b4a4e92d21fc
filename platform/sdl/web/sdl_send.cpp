// Sending the window surface's changed rects straight to the web page's canvas: SDL's own
// update would copy and redraw the whole canvas for every change.
#include "platform/sdl/sdl_window.h"
#include "platform/web/web_present.h"

const bool SENDS_CHANGED_BOXES_WHOLE = true;

void sendToWindow(SDL_Window*, SDL_Surface* surface, const SDL_Rect* rects, int32_t count) {
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int32_t), "x, y, w, h as four numbers");
    showOnCanvas(static_cast<const uint8_t*>(surface->pixels), surface->pitch, surface->w,
                 surface->h, reinterpret_cast<const int32_t*>(rects), count);
}
