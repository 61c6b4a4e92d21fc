// A long loading in the SDL window: its progress in the title bar once it has lasted half a
// second, and the close button, which ends it at once.
#include "platform/sdl/sdl_loading.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface.h"

namespace {

constexpr uint32_t LOADING_TITLE_AFTER_MS = 500;

// When the loading began, and whether the title shows it.
struct Loading {
    bool started;
    uint32_t startTicks;
    bool titled;
    char name[256]; // the program's title
};

Loading loading;

} // namespace

void startLoadingState(const char* programName) {
    loading = Loading{};
    std::snprintf(loading.name, sizeof loading.name, "%s", programName);
}

void loadingProgress(int32_t done, int32_t total) {
    SDL_Window* window = sdlWindowHandle();
    if (!window) return;
    if (!loading.started) {
        loading.started = true;
        loading.startTicks = SDL_GetTicks();
        forgetCloseAsked(); // only a close during the loading ends it
    }
    pump();
    if (closeAsked()) endProgram(0);
    if (SDL_GetTicks() - loading.startTicks < LOADING_TITLE_AFTER_MS) return;
    char title[320];
    std::snprintf(title, sizeof title, "%s - loading %d of %d", loading.name, int(done),
                  int(total));
    if (!loading.titled || std::strcmp(title, SDL_GetWindowTitle(window)) != 0)
        SDL_SetWindowTitle(window, title);
    loading.titled = true;
}

void loadingFinished() {
    if (sdlWindowHandle() && loading.titled) SDL_SetWindowTitle(sdlWindowHandle(), loading.name);
    loading.titled = loading.started = false;
}
