// The desktop's events: SDL asks the window system for new ones, then gives the next.
#include "platform/sdl/sdl_input.h"

void startEvents(SDL_Window*) {}

bool nextEvent(SDL_Event& event) {
    return SDL_PollEvent(&event) == 1;
}
