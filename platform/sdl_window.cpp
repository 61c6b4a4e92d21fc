// The SDL back end's window: presents the visible page, turns SDL events into keys and pointer.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/key_queue.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_testing.h"
#include "platform/surface.h"

namespace {

constexpr int32_t KEY_WAIT_STEP_MS = 50;

struct Window {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int32_t width;
    int32_t height;
    uint32_t* shown; // copy of what was last presented, to skip presenting an unchanged page
    uint64_t shownSignature; // its signature, 0 if unknown: equal ones skip the comparison
    bool mustPresent;        // the window lost its picture (expose, size change) or never had one
    int32_t presents;
};

// Pointer state as the events leave it, in page pixels.
struct Pointer {
    int32_t x;
    int32_t y;
    int32_t buttons;
    int32_t wheel;
    bool focused;    // the window has the keyboard focus
    bool overWindow; // between the window's enter and leave events
};

Window win;
Pointer pointer;

// The program file's own name without directory or extension, for the title bar.
void programName(char* name, size_t size) {
    char path[4096];
    ssize_t got = readlink("/proc/self/exe", path, sizeof path - 1);
    const char* full = program_invocation_name;
    if (got > 0) {
        path[got] = 0;
        full = path;
    }
    const char* base = std::strrchr(full, '/');
    base = base ? base + 1 : full;
    size_t length = std::min(std::strlen(base), size - 1);
    std::memcpy(name, base, length);
    name[length] = 0;
    char* dot = std::strrchr(name, '.');
    if (dot && dot != name) *dot = 0;
}

// On X11, SDL does not scale for a high-density desktop; a display of twice the usual height
// or more then gets a window of whole multiples of the page, so it is not a postage stamp.
// Where the system scales itself (the drawable is larger than the window), 1.
int32_t windowScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    return std::clamp(mode.h / 1080, 1, 4);
}

// Shows the visible page unless the window already shows those pixels: an idle viewer flips
// between two equal pages fifty times a second and should cost next to nothing.
void present() {
    const uint32_t* page = pageToShow(visiblePage());
    if (!win.renderer || !page) return;
    uint64_t signature = pageSignature(visiblePage());
    if (!win.mustPresent && signature != 0 && signature == win.shownSignature) return;
    size_t bytes = size_t(win.width) * size_t(win.height) * sizeof(uint32_t);
    bool same = !win.mustPresent && std::memcmp(win.shown, page, bytes) == 0;
    win.shownSignature = signature;
    if (same) return;
    std::memcpy(win.shown, page, bytes);
    win.mustPresent = false;
    win.presents += 1;
    SDL_UpdateTexture(win.texture, nullptr, page, win.width * int(sizeof(uint32_t)));
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
    SDL_RenderPresent(win.renderer);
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

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        win.mustPresent = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A button held across a focus change reads as up until it is pressed anew.
        pointer.focused = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        pointer.buttons = 0;
        break;
    case SDL_WINDOWEVENT_ENTER:
        pointer.overWindow = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        pointer.overWindow = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        pushKeyCode(CLOSE_KEY);
        break; // the window stays open
    default:
        break;
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT:
        windowEvent(e.window);
        break;
    case SDL_QUIT:
        pushKeyCode(CLOSE_KEY);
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
        break;
    case SDL_MOUSEBUTTONUP:
        pointer.buttons &= ~buttonBit(e.button.button);
        break;
    case SDL_MOUSEWHEEL:
        pointer.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
    default:
        break;
    }
}

// Takes in every waiting event, then shows the visible page if the window needs it.
void pump() {
    if (!win.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    present();
}

// Called by the pixel code when the visible page changed or was written to.
void presentVisiblePage() {
    pump();
}

} // namespace

int32_t openWindow(int32_t width, int32_t height, int32_t, int32_t pages, int32_t, int32_t) {
    int32_t status = openPages(width, height, pages);
    if (status != STATUS_OK) return status;
    // Ctrl-C and kill end the process as usual; the close button is a key, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return STATUS_NO_TARGET;
    char title[256];
    programName(title, sizeof title);
    int32_t scale = windowScale();
    win.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  width * scale, height * scale, SDL_WINDOW_ALLOW_HIGHDPI);
    win.shown = static_cast<uint32_t*>(std::malloc(size_t(width) * height * sizeof(uint32_t)));
    if (win.window && win.shown) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (win.renderer)
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!win.texture) {
        closeWindow();
        return STATUS_NO_TARGET;
    }
    // The top byte is not alpha here: cels are drawn with it 0 and must still show.
    SDL_SetTextureBlendMode(win.texture, SDL_BLENDMODE_NONE);
    SDL_RenderSetLogicalSize(win.renderer, width, height); // pointer events in page pixels
    SDL_RenderSetIntegerScale(win.renderer, SDL_TRUE);
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    win.width = width;
    win.height = height;
    win.mustPresent = true;
    SDL_StartTextInput();
    pointer = Pointer{};
    pointer.focused = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    pointer.overWindow = SDL_GetMouseFocus() == win.window;
    pointer.x = pointer.y = -1;
    setPagePresenter(presentVisiblePage);
    pump();
    return STATUS_OK;
}

KeyText pollKey() {
    pump();
    return takeKey();
}

PointerPoll pollPointer() {
    pump();
    bool inside =
        pointer.x >= 0 && pointer.y >= 0 && pointer.x < win.width && pointer.y < win.height;
    if (!win.window || !pointer.focused || !pointer.overWindow || !inside)
        return PointerPoll{-1, -1, -1, -1, -1, 1};
    return PointerPoll{pointer.x, pointer.y, pointer.wheel, pointer.buttons, 0, 0};
}

void pause(int32_t milliseconds) {
    pump();
    if (milliseconds != -1) {
        if (milliseconds > 0) SDL_Delay(uint32_t(milliseconds));
        return;
    }
    // Without a window no key can ever come, so the wait would never end.
    if (!win.window) {
        takeKeyEventFlag();
        return;
    }
    while (!takeKeyEventFlag()) {
        SDL_Delay(KEY_WAIT_STEP_MS);
        pump();
    }
}

void closeWindow() {
    setPagePresenter(nullptr);
    if (win.texture) SDL_DestroyTexture(win.texture);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    std::free(win.shown);
    bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    win = Window{};
    if (hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void endProgram(int32_t exitStatus) {
    closeWindow();
    SDL_Quit();
    std::exit(exitStatus);
}

// --- For tests, through plain values (tests may not include SDL) ---

namespace {
void pushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = win.window ? SDL_GetWindowID(win.window) : 0;
    SDL_PushEvent(&e);
}
} // namespace

void sdlTestPushKey(const char* keyName, bool repeat, int32_t modifiers) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = uint16_t(modifiers);
    e.key.windowID = win.window ? SDL_GetWindowID(win.window) : 0;
    SDL_PushEvent(&e);
}

void sdlTestPushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    e.text.windowID = win.window ? SDL_GetWindowID(win.window) : 0;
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

void sdlTestPushMotion(int32_t x, int32_t y) {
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
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

int32_t sdlTestPresentCount() {
    return win.presents;
}
bool sdlTestHasWindow() {
    return win.window != nullptr;
}
