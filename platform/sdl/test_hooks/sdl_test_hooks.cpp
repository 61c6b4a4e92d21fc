// Test hooks of the SDL back end: events pushed through SDL's own queue, from plain values
// (tests may not include SDL). Linked into the SDL back end's tests only.
#include <SDL.h>

#include <cstdio>

#include "platform/sdl/sdl_window.h"
#include "platform/sdl/test_hooks/sdl_test_hooks.h"

namespace {

// Gives 0 without a window, a number SDL assigns to no window, so the push hooks that call this
// still queue their event then.
uint32_t windowId() {
    return sdlWindowHandle() ? SDL_GetWindowID(sdlWindowHandle()) : 0;
}

// SDL_PushEvent copies the event into the queue, so a local one is enough here and in the hooks
// below.
void pushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = windowId();
    SDL_PushEvent(&e);
}
} // namespace

void sdlTestPushKey(const char* keyName, bool repeat, int32_t modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    // A name SDL does not know gives SDLK_UNKNOWN, and the key press is queued all the same.
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = uint16_t(modifiers);
    e.key.windowID = windowId();
    SDL_PushEvent(&e);
}

void sdlTestPushDrop(const char* const* paths, int32_t count) {
    SDL_Event e{};
    e.drop.windowID = windowId();
    e.type = SDL_DROPBEGIN;
    SDL_PushEvent(&e);
    for (int32_t k = 0; k < count; ++k) {
        e.type = SDL_DROPFILE;
        // Each path gets its own copy from SDL's allocator, because whoever takes an SDL_DROPFILE
        // event from the queue must release its string with SDL_free.
        e.drop.file = SDL_strdup(paths[k]);
        SDL_PushEvent(&e);
    }
    e.type = SDL_DROPCOMPLETE;
    // The event is reused, so without this the closing event would carry the last file's pointer,
    // which the receiver of that file's event owns.
    e.drop.file = nullptr;
    SDL_PushEvent(&e);
}

void sdlTestPushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed array is cut to fit, terminator included.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    e.text.windowID = windowId();
    SDL_PushEvent(&e);
}

void sdlTestPushClose() {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}
void sdlTestPushFocus(bool gained) {
    pushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}
void sdlTestPushEnter(bool entered) {
    pushWindowEvent(entered ? SDL_WINDOWEVENT_ENTER : SDL_WINDOWEVENT_LEAVE);
}
void sdlTestPushExpose() {
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
}

void sdlTestResize(int32_t width, int32_t height) {
    // Resizes the real window instead of pushing a made-up event; does nothing without a window.
    if (sdlWindowHandle()) SDL_SetWindowSize(sdlWindowHandle(), width, height);
}

void sdlTestPushMotion(int32_t x, int32_t y) {
    // windowID stays 0 here, as in the button and wheel hooks.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void sdlTestPushButton(int32_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = uint8_t(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void sdlTestPushWheel(int32_t steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    // With the normal direction, positive steps mean scrolling away from the user.
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

int32_t sdlTestPresentCount() {
    return sdlPresentCount();
}
bool sdlTestHasWindow() {
    return sdlWindowHandle() != nullptr;
}
const char* sdlTestWindowTitle() {
    // The title string belongs to SDL: read it before the title changes or the window closes, and
    // do not free it.
    return sdlWindowHandle() ? SDL_GetWindowTitle(sdlWindowHandle()) : "";
}
