// Inside the SDL back end: what its input and test hooks may know of the window.
#pragma once
#include <SDL.h>

#include <cstdint>

[[noreturn]] void windowFailure(const char* reason);
// Called by the opening when the window cannot be made: says why on the error output and
// ends with status 1.

SDL_Window* createWindow(const char* title, int32_t width, int32_t height);
// Called by openWindow once the pages are open and the video driver is chosen: the window,
// resizable, at a whole multiple of the page's size, with its icon and its copy of what it
// shows; does not return when it cannot be made.

SDL_Window* sdlWindowHandle();
// Called by the back end's input and loading title, and by the test hooks to address events
// to the window; null before openWindow and after closeWindow.

void presentWindow();
// Called by pump after the events are in, and when the pixel code changed the visible page:
// shows the visible page unless the window already shows those pixels.

int32_t windowToPageX(int32_t x);
int32_t windowToPageY(int32_t y);
// Called by the input's pointer poll: window pixels to page pixels at the window's present
// size, exact at every whole scale; -1 left of or above the page, the page's size or more
// right of or below it.

void windowLostPicture();
// Called by the input when the window was exposed, resized or restored: the next present
// fetches the surface again and fills it whole.

int32_t sdlPresentCount();
// Called by the test hooks: how many times the window was given a new picture.

// One present: the boxes sent, and in page pixels what they hold, what was compared and
// what differed from the picture before.
struct PresentReport {
    int32_t boxes;
    int64_t sent, compared, changed;
};

PresentReport sdlLastPresent();
// Called by the test hooks: what the last present that sent anything sent.

// What a send gives the window: the surface's pixels within rects.
using SendWatch = void (*)(const SDL_Surface* surface, const SDL_Rect* rects, int32_t count);

void watchSends(SendWatch watch);
// Called by the test hooks: watch sees every later send right after the window was given
// it, until the window closes (null: none); the next present sends the window whole.

extern const bool SENDS_CHANGED_BOXES_WHOLE;
// Set once per platform beside sendToWindow, read by presenting: whether the boxes where the
// drawing changed are sent as they are, rather than first compared with what the window
// shows so that only the pixels that differ go. A desktop window system's update costs by
// the pixel; the web page's canvas draws the box around the rects anyway, so comparing there
// would only cost the page what the compare saves nobody.

void sendToWindow(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int32_t count);
// Called by presenting once the rects of the window's surface hold the new picture: has the
// window show them (written once per platform: the desktop's window system, the web page's
// canvas).
