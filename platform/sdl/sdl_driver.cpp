// The video driver: SDL's hints for the viewer, and a driver that shows a window or none.
#include "platform/sdl/sdl_driver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The drivers SDL falls back to when no display answers: they open no window anyone sees,
// and the viewer would run on unseen (or wait forever for a key that cannot come).
bool unseenDriver(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, name) == 0) return true;
    return false;
}

void setHints() {
    // Ctrl-C and kill end the process as usual; the close button is a key, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's own surface, not a renderer: on X11 it is shared memory that the server
    // copies from, where a renderer on a software GL costs far more for every picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Windows stretches, and so blurs, the window of a program that does not say it handles
    // the display's density itself; we do, in whole multiples (windowScale).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

} // namespace

// The one SDL_VIDEODRIVER names, as it is (tests name their off-screen ones), or else the
// first real one that SDL finds working.
const char* startVideo() {
    setHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if ((named && *named) || !unseenDriver(SDL_GetCurrentVideoDriver())) return "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display (DISPLAY is not set)";
    static char reason[256];
    std::snprintf(reason, sizeof reason, "no display server answers at DISPLAY=%s", display);
    return reason;
}
