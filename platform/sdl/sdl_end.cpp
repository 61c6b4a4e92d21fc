// The end of the program in the SDL back end, or its start anew on another scene: the window
// closed first, then the process ended (exitProcess) or SDL shut down and the program run again;
// the fatal report's message box.
#include <SDL.h>

#include "platform/program_return.h"
#include "platform/sdl/sdl_exit.h"
#include "platform/system/program_path.h"
#include "platform/window.h"

void restartProgram(const ProgramStart& start) {
    closeWindow();
    SDL_Quit();
    runProgramOn(start);
}

void showFatalReport(const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "dolvan stopped", text, nullptr);
}

void endProgram(int32_t exitStatus) {
    if (const ProgramStart* back = programReturn()) restartProgram(*back);
    closeWindow();
    exitProcess(exitStatus);
}
