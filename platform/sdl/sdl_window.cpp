// The SDL back end's window: presents the visible page, turns SDL events into keys and pointer.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/key_queue.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface.h"
#include "platform/system/error_output.h"
#include "platform/system/program_name.h"

namespace {

constexpr int32_t KEY_WAIT_STEP_MS = 50;
constexpr int32_t MAX_SCALE = 4;

struct Window {
    SDL_Window* window;
    SDL_Surface* surface; // the window's own pixels (shared memory with the X server on X11)
    int32_t width;        // of the page
    int32_t height;
    int32_t scale; // whole multiple of the page shown on the window's pixels
    int32_t left;  // where the page's top left lands on the window's pixels
    int32_t top;
    uint32_t* shown;  // copy of what was last presented, to skip presenting an unchanged page
    uint32_t* row;    // one page row widened by the scale
    uint64_t shownId; // its pageContentId, 0 if unknown: equal ones skip the comparison
    bool mustPresent; // the window lost its picture (expose, size change) or never had one
    int32_t presents;
};

// Pointer state as the events leave it, in page pixels.
struct Pointer {
    int32_t x;
    int32_t y;
    int32_t buttons;
    int32_t pressed; // buttons that went down since the last poll: a tap between polls counts
    int32_t wheel;
    bool focused;    // the window has the keyboard focus
    bool overWindow; // between the window's enter and leave events
};

// A long loading: when it began, the title it shows, and whether the close button was hit.
struct Loading {
    bool started;
    uint32_t startTicks;
    bool titled;
    bool closeAsked;
    char name[256]; // the program's title
};

constexpr uint32_t LOADING_TITLE_AFTER_MS = 500;

Window win;
Pointer pointer;
Loading loading;

// On X11, and on Windows once we declare ourselves DPI aware, SDL does not scale for a
// high-density desktop; a display of twice the usual height or more then gets a window of
// whole multiples of the page, so it is not a postage stamp. Where the system scales itself
// (the drawable is larger than the window), 1.
int32_t windowScale() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "windows") != 0))
        return 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    return std::clamp(mode.h / 1080, 1, MAX_SCALE);
}

// The window's surface, and where the page goes on it: the largest whole multiple that fits,
// centred. A new surface (the first, or after a size change) has to be filled whole.
SDL_Surface* windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (!surface || surface == win.surface) return surface;
    win.surface = surface;
    win.scale = std::clamp(std::min(surface->w / win.width, surface->h / win.height), 1, MAX_SCALE);
    win.left = std::max(0, (surface->w - win.width * win.scale) / 2);
    win.top = std::max(0, (surface->h - win.height * win.scale) / 2);
    win.mustPresent = true;
    return surface;
}

// Page rows [first, last] onto the surface, each pixel a scale x scale square. The page's
// top byte is not alpha: pixels are read as 00RRGGBB, so a surface with alpha gets them opaque.
void copyRows(SDL_Surface* surface, const uint32_t* page, int32_t first, int32_t last) {
    int32_t s = win.scale;
    int32_t columns = std::min(win.width, (surface->w - win.left) / s);
    int32_t lastRow = std::min(last, (surface->h - win.top) / s - 1);
    bool plain = surface->format->format == SDL_PIXELFORMAT_RGB888;
    size_t bytes = size_t(columns) * s * sizeof(uint32_t);
    for (int32_t y = first; y <= lastRow; ++y) {
        const uint32_t* source = page + size_t(y) * win.width;
        if (s > 1) {
            for (int32_t x = 0; x < columns; ++x)
                std::fill_n(win.row + size_t(x) * s, s, source[x]);
            source = win.row;
        }
        auto* out = static_cast<uint8_t*>(surface->pixels) +
                    size_t(win.top + y * s) * surface->pitch +
                    size_t(win.left) * surface->format->BytesPerPixel;
        if (plain)
            std::memcpy(out, source, bytes);
        else
            SDL_ConvertPixels(columns * s, 1, SDL_PIXELFORMAT_RGB888, source, int(bytes),
                              surface->format->format, out, surface->pitch);
        for (int32_t k = 1; k < s; ++k) // the other rows of the square: copies of the first
            std::memcpy(out + size_t(k) * surface->pitch, out,
                        size_t(columns) * s * surface->format->BytesPerPixel);
    }
}

// Shows the visible page unless the window already shows those pixels: an idle viewer flips
// between two equal pages fifty times a second and should cost next to nothing. Only the
// band of rows that differ from what is shown is copied and sent.
void present() {
    if (!win.window) return;
    const uint32_t* page = pageToShow(visiblePage());
    uint64_t id = pageContentId(visiblePage());
    if (!page || (!win.mustPresent && id != 0 && id == win.shownId)) return;
    SDL_Surface* surface = windowSurface();
    if (!surface) return;
    size_t rowBytes = size_t(win.width) * sizeof(uint32_t);
    auto rowDiffers = [&](int32_t y) {
        return std::memcmp(win.shown + size_t(y) * win.width, page + size_t(y) * win.width,
                           rowBytes) != 0;
    };
    int32_t first = 0, last = win.height - 1;
    if (!win.mustPresent) {
        while (first <= last && !rowDiffers(first))
            ++first;
        while (last > first && !rowDiffers(last))
            --last;
    }
    win.shownId = id;
    if (first > last) return; // other drawing, the same pixels
    std::memcpy(win.shown + size_t(first) * win.width, page + size_t(first) * win.width,
                rowBytes * size_t(last - first + 1));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (win.mustPresent) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    copyRows(surface, page, first, last);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (win.mustPresent) {
        SDL_UpdateWindowSurface(win.window);
    } else {
        SDL_Rect band{win.left, win.top + first * win.scale, win.width * win.scale,
                      (last - first + 1) * win.scale};
        SDL_UpdateWindowSurfaceRects(win.window, &band, 1);
    }
    win.mustPresent = false;
    win.presents += 1;
}

// Window pixels to page pixels; a point beside the page lands outside it.
int32_t pagePointX(int32_t x) {
    int32_t scale = std::max(win.scale, 1);
    int32_t p = x - win.left;
    return p < 0 ? -1 : p / scale;
}
int32_t pagePointY(int32_t y) {
    int32_t scale = std::max(win.scale, 1);
    int32_t p = y - win.top;
    return p < 0 ? -1 : p / scale;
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
        win.surface = nullptr; // fetched again, and the page placed on it again
        win.mustPresent = true;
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
        pushKeyCode(CLOSE_KEY);
        loading.closeAsked = true;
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
        pushKeyCode(CLOSE_KEY);
        loading.closeAsked = true;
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
        pointer.x = pagePointX(e.motion.x);
        pointer.y = pagePointY(e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        pointer.buttons |= buttonBit(e.button.button);
        pointer.pressed |= buttonBit(e.button.button);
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
        takeEvent(e);
    present();
}

// Called by the pixel code when the visible page changed or was written to.
void presentVisiblePage() {
    present();
}

// The drivers SDL falls back to when no display answers: they open no window anyone sees,
// and the viewer would run on unseen (or wait forever for a key that cannot come).
bool unseenDriver(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, name) == 0) return true;
    return false;
}

// Video on a driver that shows a window: the one SDL_VIDEODRIVER names, as it is (tests name
// their off-screen ones), or else the first real one that SDL finds working. Empty when
// video is up, else the reason it is not.
const char* startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if ((named && *named) || !unseenDriver(SDL_GetCurrentVideoDriver())) return "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display (DISPLAY is not set)";
    static char reason[256];
    std::snprintf(reason, sizeof reason, "no display server answers at DISPLAY=%s", display);
    return reason;
}

// The window cannot be opened: the viewer is of no use without one, so it says why and
// ends at once rather than run unseen.
[[noreturn]] void windowFailure(const char* reason) {
    std::FILE* out = errorOutput();
    std::fprintf(out, "dolvan: cannot open a window: %s\n", reason);
    std::fflush(out);
    endProgram(1);
}

} // namespace

int32_t openWindow(int32_t width, int32_t height, int32_t, int32_t pages, int32_t, int32_t) {
    int32_t status = openPages(width, height, pages);
    if (status != STATUS_OK) return status;
    // Ctrl-C and kill end the process as usual; the close button is a key, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's own surface, not a renderer: on X11 it is shared memory that the server
    // copies from, where a renderer on a software GL costs far more for every picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Windows stretches, and so blurs, the window of a program that does not say it handles
    // the display's density itself; we do, in whole multiples (windowScale).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    const char* videoFailure = startVideo();
    if (*videoFailure) windowFailure(videoFailure);
    loading = Loading{};
    programName(loading.name, sizeof loading.name);
    int32_t scale = windowScale();
    win.window = SDL_CreateWindow(loading.name, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  width * scale, height * scale, SDL_WINDOW_ALLOW_HIGHDPI);
    win.width = width;
    win.height = height;
    win.scale = scale; // until the surface is made, so that early pointer events map right
    win.shown = static_cast<uint32_t*>(std::malloc(size_t(width) * height * sizeof(uint32_t)));
    win.row = static_cast<uint32_t*>(std::malloc(size_t(width) * MAX_SCALE * sizeof(uint32_t)));
    if (!win.window) windowFailure(SDL_GetError());
    if (!win.shown || !win.row) windowFailure("out of memory");
    if (!windowSurface()) windowFailure(SDL_GetError());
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
    // A press and its release between two polls (a touchpad tap, a quick click) reads as
    // down in this poll and up in the next; a press held across polls reads as before.
    int32_t buttons = pointer.buttons | pointer.pressed;
    pointer.pressed = 0;
    if (!win.window || !pointer.focused || !pointer.overWindow || !inside)
        return PointerPoll{-1, -1, -1, -1, -1, 1};
    return PointerPoll{pointer.x, pointer.y, pointer.wheel, buttons, 0, 0};
}

void pause(int32_t milliseconds) {
    // Like every operation that waits, take the window's events in first, so that keys and
    // the pointer are up to date and the window stays alive while we sleep.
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

void loadingProgress(int32_t done, int32_t total) {
    if (!win.window) return;
    if (!loading.started) {
        loading.started = true;
        loading.startTicks = SDL_GetTicks();
        loading.closeAsked = false; // only a close during the loading ends it
    }
    pump();
    if (loading.closeAsked) endProgram(0);
    if (SDL_GetTicks() - loading.startTicks < LOADING_TITLE_AFTER_MS) return;
    char title[320];
    std::snprintf(title, sizeof title, "%s - loading %d of %d", loading.name, int(done),
                  int(total));
    if (!loading.titled || std::strcmp(title, SDL_GetWindowTitle(win.window)) != 0)
        SDL_SetWindowTitle(win.window, title);
    loading.titled = true;
}

void loadingFinished() {
    if (win.window && loading.titled) SDL_SetWindowTitle(win.window, loading.name);
    loading.titled = loading.started = false;
}

void closeWindow() {
    setPagePresenter(nullptr);
    if (win.window) SDL_DestroyWindow(win.window); // its surface goes with it
    std::free(win.shown);
    std::free(win.row);
    bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    win = Window{};
    if (hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void endProgram(int32_t exitStatus) {
    closeWindow();
    SDL_Quit();
    std::exit(exitStatus);
}

SDL_Window* sdlWindowHandle() {
    return win.window;
}

int32_t sdlPresentCount() {
    return win.presents;
}
