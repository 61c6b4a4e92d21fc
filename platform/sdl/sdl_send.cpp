// Sending the window surface's changed rects to the desktop's window system.
#include "platform/sdl/sdl_window.h"

const bool SENDS_CHANGED_BOXES_WHOLE = false;

void sendToWindow(SDL_Window* window, SDL_Surface*, const SDL_Rect* rects, int32_t count) {
    SDL_UpdateWindowSurfaceRects(window, rects, count);
}
