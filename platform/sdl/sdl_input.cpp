// The SDL back end's input: events become keys in the key queue and the pointer state, with a
// press and release between two polls (a tap) kept for the next poll.
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "names/printing.h"

#include "pixels/pages.h"
#include "platform/button_press.h"
#include "platform/input.h"
#include "platform/key_queue.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/system/refusal_note.h"
#include "platform/window.h"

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

// The finger that acts as the left button: the first one down, until it is lifted; other
// fingers are ignored. A finger lands where the pointer was not: the poll after it lands
// shows the pointer there with the button up, so that the grab pass finds what lies under
// the finger before the press begins, as it does under a mouse that moved there first.
struct Touch {
    bool down;
    bool landing; // down, not yet polled
    SDL_FingerID finger;
};

Touch touch;

// The first path of the latest drop, until the frame loop takes it.
struct Drop {
    bool waiting;
    bool inDrop;   // between SDL's drop begin and complete: the first file is the one kept
    size_t length; // of the whole path, which is kept only when it fits
    char path[4096];
};

Drop drop;

// A path no opening could take is told as other refused drops are, and the scene runs on:
// one line on standard error, a message box where there is none.
void refuseLongDrop(size_t most) {
    std::string start(drop.path, std::min<size_t>(drop.length, 64));
    std::string line = "dolvan: " + printableFileName(start) + "...: a dropped path of " +
                       std::to_string(drop.length) + " bytes, longer than the " +
                       std::to_string(most) + " a path may have\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    showRefusal(line.c_str());
}

void dropped(const SDL_DropEvent& e) {
    if (e.type == SDL_DROPBEGIN) drop.inDrop = true;
    if (e.type == SDL_DROPCOMPLETE) drop.inDrop = false;
    if (e.type != SDL_DROPFILE || !e.file) return;
    // A drop of several is taken at its first; one outside a begin and complete stands alone.
    if (!drop.inDrop || !drop.waiting) {
        drop.length = std::strlen(e.file);
        // A path too long is never cut: its start is kept to name it in the refusal.
        size_t kept = std::min(drop.length, sizeof drop.path - 1);
        std::memcpy(drop.path, e.file, kept);
        drop.path[kept] = '\0';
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

// A finger's place, given by SDL as a fraction of the window, in window pixels as the mouse's
// are; the small bias keeps a place that falls on a pixel's edge from rounding below it.
void fingerAt(const SDL_TouchFingerEvent& e) {
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlWindowHandle(), &width, &height);
    pointer.x = int32_t(std::floor(double(e.x) * width + 1e-3));
    pointer.y = int32_t(std::floor(double(e.y) * height + 1e-3));
}

void fingerEvent(const SDL_TouchFingerEvent& e) {
    if (e.type == SDL_FINGERDOWN) {
        if (touch.down) return;
        touch = Touch{true, true, e.fingerId};
        fingerAt(e);
        // A touch on the page means the page is in front and the finger is on the window.
        pointer.focused = pointer.overWindow = true;
        return;
    }
    if (!touch.down || e.fingerId != touch.finger) return;
    fingerAt(e);
    if (e.type == SDL_FINGERUP) {
        touch.down = false;
        pointer.buttons &= ~1;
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
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        fingerEvent(e.tfinger);
        break;
    case SDL_MOUSEMOTION:
        // SDL makes mouse events of touches too: the finger's own events are used instead.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer.x = e.motion.x;
        pointer.y = e.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        pointer.buttons |= buttonBit(e.button.button);
        pointer.pressed |= buttonBit(e.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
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
    touch = Touch{};
    closeRequest = false;
    startEvents(window);
}

void pump() {
    if (!sdlWindowHandle()) return;
    SDL_Event e;
    while (nextEvent(e))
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
    if (drop.length < size) {
        std::memcpy(path, drop.path, drop.length + 1);
        return true;
    }
    refuseLongDrop(size - 1);
    return false;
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
    if (touch.landing) {
        // The landing poll: the finger's button goes down from the next poll on, even when
        // the finger has been lifted already (a tap).
        touch.landing = false;
        buttons &= ~1;
        pointer.pressed |= 1;
        if (touch.down) pointer.buttons |= 1;
    }
    bool release = false;
    int32_t fromPage = takeButtonPress(release);
    bool failed = !sdlWindowHandle() || !pointer.focused || !pointer.overWindow || !inside;
    // A press from the page's controls is seen down and then up whatever the pointer does, so
    // the frame loop sees both of its edges.
    if (fromPage != 0 || release)
        return failed ? PointerPoll{-1, -1, pointer.wheel, fromPage, 0, 0}
                      : PointerPoll{x, y, pointer.wheel, buttons | fromPage, 0, 0};
    if (failed) return PointerPoll{-1, -1, -1, -1, -1, 1};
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
