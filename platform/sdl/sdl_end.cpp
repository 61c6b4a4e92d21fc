// The end of the program in the SDL back end, or its start anew on another scene: the window
// closed first, then the process ended (exitProcess) or SDL shut down and the program run again.
#include <SDL.h>

#include "platform/sdl/sdl_exit.h"
#include "platform/system/program_path.h"
#include "platform/window.h"

void restartProgram(const char* scene) {
    closeWindow();
    SDL_Quit();
    runProgramOn(scene);
}

void endProgram(int32_t exitStatus) {
    closeWindow();
    exitProcess(exitStatus);
}
