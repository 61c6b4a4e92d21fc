// The SDL back end's window: opened at the page's size times a whole scale, resizable, and
// presenting the visible page at the largest whole multiple that fits (smoothly shrunk when
// not even 1x fits), centred on black, only the pixels that changed.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pixels/changes.h"
#include "pixels/pages.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/system/error_output.h"
#include "platform/window.h"

namespace {

constexpr int32_t FIRST_MAX_SCALE = 4; // the window's first size: at most 4x
constexpr int32_t MAX_SCALE = 8;       // a window made larger (maximised, full screen)
// Boxes sent to the window in one present at most: a drag sends some tens of them; more
// scattered changes are sent as the boxes of the drawing that changed.
constexpr int32_t MAX_SENT_BOXES = 512;

struct Window {
    SDL_Window* window;
    SDL_Surface* surface; // the window's own pixels (shared memory with the X server on X11)
    int32_t width;        // of the page
    int32_t height;
    int32_t scale; // whole multiple of the page shown on the window's pixels; 0: shrunk
    int32_t left;  // where the page's top left lands on the window's pixels
    int32_t top;
    int32_t shownWide; // the page's size on the window's pixels
    int32_t shownHigh;
    SDL_Surface* page; // over the copy of what is shown, for the smooth shrinking
    uint32_t* shown;   // copy of what was last presented, to send only what differs from it
    uint32_t* row;     // one page row widened by the scale
    bool mustPresent;  // the window lost its picture (expose, size change) or never had one
    int32_t presents;
    PresentReport report;           // of the last present
    PageBox boxes[MAX_SENT_BOXES];  // what differs, on the page
    SDL_Rect rects[MAX_SENT_BOXES]; // the same on the window
    SendWatch watch;                // told of every send (the test hooks), or null
};

Window win;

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
    return std::clamp(mode.h / 1080, 1, FIRST_MAX_SCALE);
}

// Resizable everywhere but in a web page, whose script sizes the canvas with CSS alone: there
// SDL would answer each resize of the browser's window by setting the canvas's size, which
// wipes its pixels, and drop the event when the size stays the same, so nothing repaints.
uint32_t resizable() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "emscripten") == 0 ? 0 : SDL_WINDOW_RESIZABLE;
}

// Where the page goes on a window of w x h pixels: the largest whole multiple that fits;
// when not even 1x fits, the largest size of the page's shape that does (scale 0). Centred.
void placePage(int32_t w, int32_t h) {
    int32_t s = std::min({w / win.width, h / win.height, MAX_SCALE});
    win.scale = std::max(s, 0);
    if (s >= 1) {
        win.shownWide = win.width * s;
        win.shownHigh = win.height * s;
    } else if (int64_t(w) * win.height <= int64_t(h) * win.width) {
        win.shownWide = std::max(w, 1);
        win.shownHigh = std::max(int32_t(int64_t(w) * win.height / win.width), 1);
    } else {
        win.shownHigh = std::max(h, 1);
        win.shownWide = std::max(int32_t(int64_t(h) * win.width / win.height), 1);
    }
    win.left = std::max(0, (w - win.shownWide) / 2);
    win.top = std::max(0, (h - win.shownHigh) / 2);
}

// The window's surface, and where the page goes on it. A new surface (the first, or after a
// size change) has to be filled whole.
SDL_Surface* windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (!surface || surface == win.surface) return surface;
    win.surface = surface;
    placePage(surface->w, surface->h);
    win.mustPresent = true;
    return surface;
}

// The whole page, smoothly shrunk onto the surface: only when not even 1x fits, so a
// window made small still shows all of the scene.
void shrinkPage(SDL_Surface* surface) {
    SDL_Rect to{win.left, win.top, win.shownWide, win.shownHigh};
    if (surface->format->format == SDL_PIXELFORMAT_RGB888)
        SDL_SoftStretchLinear(win.page, nullptr, surface, &to);
    else
        SDL_BlitScaled(win.page, nullptr, surface, &to); // converts, without smoothing
}

// How a surface of 32-bit pixels with 8-bit colours (the web page's canvas pixels) holds a page
// pixel: each colour moved to its place, every bit of no colour set, so that a spare byte
// reads as opaque alpha. Such a surface is written a word at a time, which costs a fraction
// of SDL's conversion, which sets itself up anew for every row it is given.
struct WordPlaces {
    bool usable;
    int32_t red, green, blue; // shifts
    uint32_t rest;
};

WordPlaces wordPlaces(const SDL_PixelFormat* f) {
    bool usable = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
    return WordPlaces{usable, f->Rshift, f->Gshift, f->Bshift, ~(f->Rmask | f->Gmask | f->Bmask)};
}

// One row of count page pixels as such words, each repeated s times.
void wordRow(uint8_t* out, const uint32_t* source, int32_t count, int32_t s, const WordPlaces& w) {
    auto* words = reinterpret_cast<uint32_t*>(out); // 32-bit rows start on whole words
    for (int32_t x = 0; x < count; ++x) {
        uint32_t p = source[x];
        uint32_t word =
            (p >> 16 & 0xFF) << w.red | (p >> 8 & 0xFF) << w.green | (p & 0xFF) << w.blue | w.rest;
        if (s == 1)
            words[x] = word; // the web page's canvas: its pixels are never scaled
        else
            std::fill_n(words + size_t(x) * s, s, word);
    }
}

// One row of count page pixels widened by the scale into the window's row buffer; the row
// itself at scale 1.
const uint32_t* widened(const uint32_t* source, int32_t count, int32_t s) {
    if (s == 1) return source;
    for (int32_t x = 0; x < count; ++x)
        std::fill_n(win.row + size_t(x) * s, s, source[x]);
    return win.row;
}

// A box of page pixels onto the surface, each pixel a scale x scale square. The page's top
// byte is not alpha: pixels are read as 00RRGGBB, so a surface with alpha gets them opaque.
void copyBox(SDL_Surface* surface, const uint32_t* page, const PageBox& box) {
    int32_t s = win.scale;
    int32_t right = std::min(box.x2, (surface->w - win.left) / s - 1);
    int32_t bottom = std::min(box.y2, (surface->h - win.top) / s - 1);
    if (right < box.x1) return;
    int32_t count = right - box.x1 + 1, wide = count * s;
    bool plain = surface->format->format == SDL_PIXELFORMAT_RGB888;
    WordPlaces words = wordPlaces(surface->format);
    int32_t depth = surface->format->BytesPerPixel;
    for (int32_t y = box.y1; y <= bottom; ++y) {
        const uint32_t* source = page + size_t(y) * win.width + box.x1;
        auto* out = static_cast<uint8_t*>(surface->pixels) +
                    size_t(win.top + y * s) * surface->pitch +
                    size_t(win.left + box.x1 * s) * depth;
        if (plain)
            std::memcpy(out, widened(source, count, s), size_t(wide) * sizeof(uint32_t));
        else if (words.usable)
            wordRow(out, source, count, s, words);
        else
            SDL_ConvertPixels(wide, 1, SDL_PIXELFORMAT_RGB888, widened(source, count, s), wide * 4,
                              surface->format->format, out, surface->pitch);
        for (int32_t k = 1; k < s; ++k) // the other rows of the square: copies of the first
            std::memcpy(out + size_t(k) * surface->pitch, out, size_t(wide) * depth);
    }
}

// Page boxes to the window's pixels, where they show.
SDL_Rect onWindow(const PageBox& box) {
    return SDL_Rect{win.left + box.x1 * win.scale, win.top + box.y1 * win.scale,
                    (box.x2 - box.x1 + 1) * win.scale, (box.y2 - box.y1 + 1) * win.scale};
}

// The rects to the window, and to whoever watches what is sent.
void send(SDL_Surface* surface, const SDL_Rect* rects, int32_t count) {
    sendToWindow(win.window, surface, rects, count);
    if (win.watch) win.watch(surface, rects, count);
}

// The whole page onto a surface that lost its picture: black around it.
void presentWhole(SDL_Surface* surface, const uint32_t* page) {
    if (!SENDS_CHANGED_BOXES_WHOLE) // what is shown is kept only to be compared with
        std::memcpy(win.shown, page, size_t(win.width) * win.height * sizeof(uint32_t));
    // Black with the spare byte set, as wordRow leaves it: the web page's canvas shows the
    // surface's bytes as they are, and a spare byte of 0 there would be a hole.
    WordPlaces words = wordPlaces(surface->format);
    SDL_FillRect(surface, nullptr,
                 words.usable ? words.rest : SDL_MapRGB(surface->format, 0, 0, 0));
    if (win.scale == 0) {
        shrinkPage(surface);
    } else {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        copyBox(surface, page, PageBox{0, 0, win.width - 1, win.height - 1});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_Rect all{0, 0, surface->w, surface->h};
    send(surface, &all, 1);
    win.report =
        PresentReport{1, int64_t(win.width) * win.height, 0, int64_t(win.width) * win.height};
}

// The boxes where the drawing changed, as the boxes to send; their number. What is shown is
// then not kept: the window's own pixels stand for it.
int32_t changedBoxes(const PageChanges& changes, ChangeCounts* counts) {
    static_assert(MAX_CHANGED_BOXES <= MAX_SENT_BOXES, "every changed box can be sent");
    for (int32_t k = 0; k < changes.count; ++k) {
        const PageBox& box = changes.boxes[k];
        win.boxes[k] = box;
        counts->sent += int64_t(box.x2 - box.x1 + 1) * (box.y2 - box.y1 + 1);
    }
    return changes.count;
}

// Only the pixels that differ from what is shown, within the boxes whose drawing changed:
// compared, copied and sent as few boxes that hold little else (or, where the platform sends
// the changed boxes whole, those). False when none differ.
bool presentChanges(SDL_Surface* surface, const uint32_t* page, const PageChanges& changes) {
    ChangeCounts counts{};
    int32_t n = SENDS_CHANGED_BOXES_WHOLE ? changedBoxes(changes, &counts)
                                          : takeChangedPixels(page, win.shown, changes, win.boxes,
                                                              MAX_SENT_BOXES, &counts);
    if (n == 0) return false;
    if (win.scale == 0) {
        shrinkPage(surface); // every shown pixel mixes several rows: the page whole
        win.rects[0] = SDL_Rect{win.left, win.top, win.shownWide, win.shownHigh};
        counts.sent = int64_t(win.width) * win.height;
        n = 1;
    } else {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        for (int32_t k = 0; k < n; ++k) {
            copyBox(surface, page, win.boxes[k]);
            win.rects[k] = onWindow(win.boxes[k]);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    send(surface, win.rects, n);
    win.report = PresentReport{n, counts.sent, counts.compared, counts.changed};
    return true;
}

// The package's icon on the window, for its title bar and the task bar.
void setWindowIcon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(
        const_cast<uint32_t*>(WINDOW_ICON_PIXELS), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32,
        WINDOW_ICON_SIZE * 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!icon) return; // a window without an icon still shows the scene
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

// Shows the visible page unless the window already shows those pixels: an idle viewer flips
// between two equal pages fifty times a second and should cost next to nothing. Of a page
// whose drawing changed, only the changed boxes are compared, and what differs is copied
// and sent.
void presentWindow() {
    if (!win.window) return;
    int32_t visible = visiblePage();
    const uint32_t* page = pageToShow(visible);
    if (!page) return;
    PageChanges changes = pageChangesToShow(visible);
    if (!win.mustPresent && changes.count == 0) return;
    SDL_Surface* surface = windowSurface();
    if (!surface) return;
    if (win.mustPresent)
        presentWhole(surface, page);
    else if (!presentChanges(surface, page, changes))
        changes.count = 0; // other drawing, the same pixels
    pageShown(visible);
    win.mustPresent = false;
    if (changes.count) win.presents += 1;
}

namespace {
// Window pixels to page pixels: the page pixel whose square (or, shrunk, whose share of the
// window) holds the point; a point beside the page lands outside it.
int32_t toPage(int32_t at, int32_t origin, int32_t shown, int32_t page) {
    int64_t p = int64_t(at) - origin;
    return p < 0 || shown <= 0 ? -1 : int32_t(std::min<int64_t>(p * page / shown, INT32_MAX));
}
} // namespace

int32_t windowToPageX(int32_t x) {
    return toPage(x, win.left, win.shownWide, win.width);
}
int32_t windowToPageY(int32_t y) {
    return toPage(y, win.top, win.shownHigh, win.height);
}

void windowLostPicture() {
    win.surface = nullptr; // fetched again, and the page placed on it again
    win.mustPresent = true;
}

void windowFailure(const char* reason) {
    // The viewer is of no use without a window: it says why and ends at once rather than
    // run unseen.
    std::FILE* out = errorOutput();
    std::fprintf(out, "dolvan: cannot open a window: %s\n", reason);
    std::fflush(out);
    errorOutputEnds();
    endProgram(1);
}

SDL_Window* createWindow(const char* title, int32_t width, int32_t height) {
    int32_t scale = windowScale();
    // Resizable: the window manager (or, on Windows, the title bar) may maximise it, make it
    // full screen or give it any size; the page follows in presentWindow. (Not the web
    // page's canvas: see resizable.)
    win.window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width * scale,
                         height * scale, SDL_WINDOW_ALLOW_HIGHDPI | resizable());
    win.width = width;
    win.height = height;
    // Until the surface is made, so that early pointer events map right.
    placePage(width * scale, height * scale);
    win.shown = static_cast<uint32_t*>(std::malloc(size_t(width) * height * sizeof(uint32_t)));
    win.row = static_cast<uint32_t*>(std::malloc(size_t(width) * MAX_SCALE * sizeof(uint32_t)));
    if (!win.window) windowFailure(SDL_GetError());
    setWindowIcon(win.window);
    if (!win.shown || !win.row) windowFailure("out of memory");
    win.page = SDL_CreateRGBSurfaceWithFormatFrom(
        win.shown, width, height, 32, width * int32_t(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    if (!win.page) windowFailure(SDL_GetError());
    if (!windowSurface()) windowFailure(SDL_GetError());
    return win.window;
}

void closeWindow() {
    setPagePresenter(nullptr);
    if (win.window) SDL_DestroyWindow(win.window); // its surface goes with it
    if (win.page) SDL_FreeSurface(win.page);
    std::free(win.shown);
    std::free(win.row);
    bool hadVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    win = Window{};
    if (hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* sdlWindowHandle() {
    return win.window;
}

int32_t sdlPresentCount() {
    return win.presents;
}

PresentReport sdlLastPresent() {
    return win.report;
}

void watchSends(SendWatch watch) {
    win.watch = watch;
    win.mustPresent = true; // a watcher that starts now sees a whole picture first
}
