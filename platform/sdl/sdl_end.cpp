// The end of the program in the SDL back end: the window closed and SDL shut down first.
#include <SDL.h>

#include <cstdlib>

#include "platform/surface.h"

void endProgram(int32_t exitStatus) {
    closeWindow();
    SDL_Quit();
    std::exit(exitStatus);
}
