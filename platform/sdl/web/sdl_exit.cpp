// The web page's program end: SDL shut down first, so that the page's audio context stops.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_exit.h"

void exitProcess(int32_t exitStatus) {
    SDL_Quit(); // no sound thread here: closing the device waits for nothing
    std::exit(exitStatus);
}
