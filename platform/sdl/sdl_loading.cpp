// A long loading in the SDL window: its progress in the title bar once it has lasted half a
// second, and the close button, which ends it at once.
#include "platform/sdl/sdl_loading.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

constexpr uint32_t LOADING_TITLE_AFTER_MS = 500;

// When the loading began, and whether the title shows it.
struct Loading {
    bool started;
    uint32_t startTicks;
    bool titled;
    char title[TITLE_SIZE]; // the window's own title
};

Loading loading;

} // namespace

void startLoadingState(const char* title) {
    loading = Loading{};
    std::snprintf(loading.title, sizeof loading.title, "%s", title);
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
    char title[TITLE_SIZE + 40];
    std::snprintf(title, sizeof title, "%s - loading %d of %d", loading.title, int(done),
                  int(total));
    if (!loading.titled || std::strcmp(title, SDL_GetWindowTitle(window)) != 0)
        SDL_SetWindowTitle(window, title);
    loading.titled = true;
}

void loadingFinished() {
    if (sdlWindowHandle() && loading.titled) SDL_SetWindowTitle(sdlWindowHandle(), loading.title);
    loading.titled = loading.started = false;
}
