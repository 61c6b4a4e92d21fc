// The end of the program in the SDL back end, or its start anew on another scene: the window
// closed and SDL shut down first; the fatal report's message box.
#include <SDL.h>

#include <cstdlib>

#include "platform/system/program_path.h"
#include "platform/window.h"

void restartProgram(const char* scene) {
    closeWindow();
    SDL_Quit();
    runProgramOn(scene);
}

void showFatalReport(const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "dolvan stopped", text, nullptr);
}

void endProgram(int32_t exitStatus) {
    closeWindow();
    SDL_Quit();
    std::exit(exitStatus);
}
