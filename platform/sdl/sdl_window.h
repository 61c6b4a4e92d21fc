// Inside the SDL back end: what its test hooks may know of the window.
#pragma once
#include <SDL.h>

#include <cstdint>

SDL_Window* sdlWindowHandle();
// Called by the test hooks to address events to the window; null before openWindow.

int32_t sdlPresentCount();
// Called by the test hooks: how many times the window was given a new picture.
