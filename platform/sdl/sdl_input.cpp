// The SDL back end's input: events become keys in the key queue and the pointer state, with a
// press and release between two polls (a tap) kept for the next poll.
#include "platform/sdl/sdl_input.h"

#include <cstring>

#include "platform/key_queue.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface.h"

namespace {

constexpr int32_t KEY_WAIT_STEP_MS = 50;

// Pointer state as the events leave it. The position is in window pixels, turned into page
// pixels when polled, so that it maps right after the window changed size under a still
// pointer.
struct Pointer {
    int32_t x;
    int32_t y;
    int32_t buttons;
    int32_t pressed; // buttons that went down since the last poll: a tap between polls counts
    int32_t wheel;
    bool focused;    // the window has the keyboard focus
    bool overWindow; // between the window's enter and leave events
};

Pointer pointer;
bool closeRequest;

// The first path of the latest drop, until the frame loop takes it.
struct Drop {
    bool waiting;
    bool inDrop;   // between SDL's drop begin and complete: the first file is the one kept
    bool overflow; // the path did not fit
    char path[4096];
};

Drop drop;

void dropped(const SDL_DropEvent& e) {
    if (e.type == SDL_DROPBEGIN) drop.inDrop = true;
    if (e.type == SDL_DROPCOMPLETE) drop.inDrop = false;
    if (e.type != SDL_DROPFILE || !e.file) return;
    // A drop of several is taken at its first; one outside a begin and complete stands alone.
    if (!drop.inDrop || !drop.waiting) {
        size_t length = std::strlen(e.file);
        drop.overflow = length >= sizeof drop.path;
        std::memcpy(drop.path, e.file, drop.overflow ? 0 : length + 1);
        drop.waiting = true;
    }
}

int32_t buttonBit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    case SDL_BUTTON_X1:
        return 8;
    case SDL_BUTTON_X2:
        return 16;
    default:
        return 0;
    }
}

// The close button is a key for the frame loop, and ends a loading at once.
void askClose() {
    pushKeyCode(CLOSE_KEY);
    closeRequest = true;
}

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        windowLostPicture();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A button held across a focus change reads as up until it is pressed anew.
        pointer.focused = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        pointer.buttons = 0;
        pointer.pressed = 0;
        break;
    case SDL_WINDOWEVENT_ENTER:
        pointer.overWindow = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        pointer.overWindow = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        askClose();
        break; // the window stays open
    default:
        break;
    }
}

void takeEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        windowEvent(e.window);
        break;
    case SDL_QUIT:
        askClose();
        break;
    case SDL_KEYDOWN: {
        int32_t code = keyCodeOfKeyDown(e.key.keysym.sym, e.key.keysym.mod);
        if (code != 0) pushKeyCode(code);
        break;
    }
    case SDL_TEXTINPUT:
        pushTypedText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        pointer.x = e.motion.x;
        pointer.y = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
        pointer.buttons |= buttonBit(e.button.button);
        pointer.pressed |= buttonBit(e.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        pointer.buttons &= ~buttonBit(e.button.button);
        break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE:
        dropped(e.drop);
        if (e.type == SDL_DROPFILE) SDL_free(e.drop.file);
        break;
    case SDL_MOUSEWHEEL:
        pointer.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
    default:
        break;
    }
}

} // namespace

void startInput(SDL_Window* window) {
    SDL_StartTextInput();
    pointer = Pointer{};
    pointer.focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    pointer.overWindow = SDL_GetMouseFocus() == window;
    pointer.x = pointer.y = -1;
    closeRequest = false;
}

void pump() {
    if (!sdlWindowHandle()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        takeEvent(e);
    presentWindow();
}

bool closeAsked() {
    return closeRequest;
}

void forgetCloseAsked() {
    closeRequest = false;
}

bool takeDroppedPath(char* path, size_t size) {
    pump();
    if (!drop.waiting) return false;
    drop.waiting = false;
    size_t length = std::strlen(drop.path);
    if (drop.overflow || length >= size) return false;
    std::memcpy(path, drop.path, length + 1);
    return true;
}

KeyText pollKey() {
    pump();
    return takeKey();
}

PointerPoll pollPointer() {
    pump();
    int32_t x = windowToPageX(pointer.x), y = windowToPageY(pointer.y);
    bool inside = x >= 0 && y >= 0 && x < pageWidth() && y < pageHeight();
    // A press and its release between two polls (a touchpad tap, a quick click) reads as
    // down in this poll and up in the next; a press held across polls reads as before.
    int32_t buttons = pointer.buttons | pointer.pressed;
    pointer.pressed = 0;
    if (!sdlWindowHandle() || !pointer.focused || !pointer.overWindow || !inside)
        return PointerPoll{-1, -1, -1, -1, -1, 1};
    return PointerPoll{x, y, pointer.wheel, buttons, 0, 0};
}

void pause(int32_t milliseconds) {
    // Like every operation that waits, take the window's events in first, so that keys and
    // the pointer are up to date and the window stays alive while we sleep.
    pump();
    if (milliseconds > 0) SDL_Delay(uint32_t(milliseconds));
}

void waitForKey() {
    pump();
    // Without a window no key can ever come, so the wait would never end.
    if (!sdlWindowHandle()) {
        takeKeyEventFlag();
        return;
    }
    while (!takeKeyEventFlag()) {
        SDL_Delay(KEY_WAIT_STEP_MS);
        pump();
    }
}
