// Test hooks of the SDL back end: events pushed through SDL's own queue, from plain values
// (tests may not include SDL). Linked into the SDL back end's tests only.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "pixels/pages.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/test_hooks/sdl_test_hooks.h"

namespace {

// Gives 0 without a window, a number SDL assigns to no window, so the push hooks that call this
// still queue their event then.
uint32_t windowId() {
    return sdlWindowHandle() ? SDL_GetWindowID(sdlWindowHandle()) : 0;
}

// The window as the window system was given it: only the rects sent update it, from the
// surface as it was when they were sent. A pixel never sent holds UNSENT, which no pixel of
// the page (read as 00RRGGBB) equals.
constexpr uint32_t UNSENT = 0xFF000000u;
struct SentMirror {
    bool watching;
    bool readable; // the surface has four bytes a pixel
    int32_t width, height;
    std::vector<uint32_t> pixels; // 00RRGGBB
};
SentMirror sent;

void mirrorSend(const SDL_Surface* surface, const SDL_Rect* rects, int32_t count) {
    if (surface->w != sent.width || surface->h != sent.height) {
        sent.width = surface->w;
        sent.height = surface->h;
        sent.pixels.assign(size_t(sent.width) * size_t(sent.height), UNSENT);
    }
    sent.readable = surface->format->BytesPerPixel == 4;
    if (!sent.readable) return;
    SDL_Rect all{0, 0, surface->w, surface->h};
    for (int32_t k = 0; k < count; ++k) {
        SDL_Rect box;
        if (!SDL_IntersectRect(&rects[k], &all, &box)) continue;
        for (int32_t y = box.y; y < box.y + box.h; ++y) {
            auto* from = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
            uint32_t* to = sent.pixels.data() + size_t(y) * size_t(sent.width);
            for (int32_t x = box.x; x < box.x + box.w; ++x)
                to[x] = from[x] & 0xFFFFFFu;
        }
    }
}

// The window's pixel at (x, y): as sent, or as the surface holds it now (00RRGGBB).
uint32_t windowPixel(const SDL_Surface* surface, TestWindow which, int32_t x, int32_t y) {
    if (which == TEST_WINDOW_AS_SENT)
        return sent.pixels[size_t(y) * size_t(sent.width) + size_t(x)];
    auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
}

// Whether the window's pixels can be read as which asks: a surface of four bytes a pixel,
// and for what was sent, a mirror of the surface's present size.
bool readable(const SDL_Surface* surface, TestWindow which) {
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    return which == TEST_WINDOW_SURFACE || (sent.watching && sent.readable &&
                                            sent.width == surface->w && sent.height == surface->h);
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

void sdlTestPushFinger(int32_t kind, int64_t finger, float x, float y) {
    static const uint32_t types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    SDL_Event e{};
    e.type = types[kind];
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = windowId();
    SDL_PushEvent(&e);
    SDL_Event mouse{};
    mouse.type = kind == TEST_FINGER_MOVE   ? SDL_MOUSEMOTION
                 : kind == TEST_FINGER_DOWN ? SDL_MOUSEBUTTONDOWN
                                            : SDL_MOUSEBUTTONUP;
    mouse.motion.which = SDL_TOUCH_MOUSEID; // where the button's which lies too
    if (kind == TEST_FINGER_MOVE) {
        mouse.motion.x = 1; // a place the finger is not: these events must be left alone
        mouse.motion.y = 1;
    } else {
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&mouse);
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
TestPresent sdlTestLastPresent() {
    PresentReport r = sdlLastPresent();
    return TestPresent{r.boxes, r.sent, r.compared, r.changed};
}

void sdlTestWatchSends() {
    sent = SentMirror{true, true, 0, 0, {}};
    watchSends(mirrorSend);
}

int64_t sdlTestWindowMismatches(TestWindow which) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdlWindowHandle());
    const uint32_t* page = pageToShow(visiblePage());
    if (!page || !readable(surface, which)) return -1;
    int64_t wrong = 0;
    for (int32_t y = 0; y < surface->h; ++y)
        for (int32_t x = 0; x < surface->w; ++x) {
            int32_t px = windowToPageX(x), py = windowToPageY(y);
            bool on = px >= 0 && py >= 0 && px < pageWidth() && py < pageHeight();
            uint32_t want = on ? page[py * pageWidth() + px] & 0xFFFFFFu : 0;
            wrong += windowPixel(surface, which, x, y) != want;
        }
    return wrong;
}

TestBox sdlTestLitBox(TestWindow which) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdlWindowHandle());
    if (!readable(surface, which)) return TestBox{-1, -1, 0, 0};
    int32_t left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int32_t y = 0; y < surface->h; ++y)
        for (int32_t x = 0; x < surface->w; ++x) {
            uint32_t pixel = windowPixel(surface, which, x, y);
            if (pixel == 0 || pixel == UNSENT) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return TestBox{-1, -1, 0, 0};
    return TestBox{left, top, right - left + 1, bottom - top + 1};
}

bool sdlTestHasWindow() {
    return sdlWindowHandle() != nullptr;
}
const char* sdlTestWindowTitle() {
    return sdlWindowHandle() ? SDL_GetWindowTitle(sdlWindowHandle()) : "";
}
