// The web page's events: the browser's handlers queued them while the program waited, so the
// next is taken from SDL's queue as it stands. SDL's own poll would first run its event pump,
// which has nothing to ask for in a page, and mark and clear its queue's end (a timed event
// pushed and taken) in each of the frame's several polls. The pointer's motions over the
// canvas are kept as its last place only and handed to SDL once a poll, rather than each
// through SDL's handler as the browser gives them.
#include <emscripten/html5.h>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

extern "C" {
// SDL's own way in for a motion, which its handler calls: the window's mouse focus and the
// motion event come as they would from that handler.
int SDL_SendMouseMotion(SDL_Window* window, Uint32 mouseID, int relative, int x, int y);
void dolvanWatchMotions(int32_t* motion, int32_t width, int32_t height);
// In web_pointer.js: keeps the last motion's place in motion[0], [1] and sets motion[2].
}

namespace {
int32_t motion[3]; // the last motion's place in window pixels, and whether it waits
} // namespace

void startEvents(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // SDL's handler for motions goes; its others (presses, enter and leave) stay.
    emscripten_set_mousemove_callback("#canvas", nullptr, 0, nullptr);
    dolvanWatchMotions(motion, width, height);
}

bool nextEvent(SDL_Event& event) {
    if (motion[2] != 0 && sdlWindowHandle()) {
        motion[2] = 0;
        SDL_SendMouseMotion(sdlWindowHandle(), 0, 0, motion[0], motion[1]);
    }
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}
