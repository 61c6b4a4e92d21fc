// Test hooks of the SDL back end: events pushed through SDL's own queue, in plain values.
#pragma once
#include <cstdint>

constexpr int32_t TEST_MOD_CTRL = 0x0040; // left Ctrl, as SDL numbers it
constexpr int32_t TEST_MOD_NUM = 0x1000;  // Num Lock on

void sdlTestPushKey(const char* keyName, bool repeat = false, int32_t modifiers = 0);
// A key press of the key SDL names keyName ("Up", "F11", "Left Shift", "A").

void sdlTestPushText(const char* utf8);
// Typed text, as the system's text input reports it.

void sdlTestPushClose();
// The window's close command.

void sdlTestPushFocus(bool gained);
// The window gains or loses the keyboard focus.

void sdlTestPushEnter(bool entered);
// The pointer enters or leaves the window.

void sdlTestPushDrop(const char* const* paths, int32_t count);
// Files dropped on the window together, as the window system reports a drop: begin, each
// file, complete.

void sdlTestPushExpose();
// The window system asks for the window's picture again.

void sdlTestResize(int32_t width, int32_t height);
// The window given another size, as a window manager gives it; its size event is queued.

void sdlTestPushMotion(int32_t x, int32_t y);
void sdlTestPushButton(int32_t button, bool down); // 1 left, 2 middle, 3 right, 4 and 5 extra
void sdlTestPushWheel(int32_t steps);

int32_t sdlTestPresentCount();
// How many times the window was given a new picture.

bool sdlTestHasWindow();
// Whether openWindow made a window.

const char* sdlTestWindowTitle();
// What the window's title bar says now; empty without a window.
