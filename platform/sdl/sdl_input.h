// Inside the SDL back end: the window's events taken in as keys, pointer and close requests.
#pragma once
#include <SDL.h>

void startInput(SDL_Window* window);
// Called by openWindow once the window is made: the pointer as the window finds it (no
// button down, focus and hover as SDL reports them), no close asked.

void pump();
// Called by every operation that polls or waits, and by openWindow: takes in every waiting
// event, then shows the visible page if the window needs it.

void startEvents(SDL_Window* window);
// Called by startInput: where the platform takes some events in its own way, it starts to
// (the web page's pointer motions); nothing on the desktop.

bool nextEvent(SDL_Event& event);
// Called by pump until it gives false: the next waiting event (written once per platform: on
// the desktop SDL first asks the window system for new ones; in the web page the browser's
// handlers have queued them all before the program runs again).

bool closeAsked();
// Called by loadingProgress: whether the close button (or a quit) came since
// forgetCloseAsked; the close is a key as well, for the frame loop.

void forgetCloseAsked();
// Called by loadingProgress when loading begins: only a close during the loading ends it.
