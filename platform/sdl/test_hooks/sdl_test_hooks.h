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

constexpr int32_t TEST_FINGER_DOWN = 0, TEST_FINGER_MOVE = 1, TEST_FINGER_UP = 2;
void sdlTestPushFinger(int32_t kind, int64_t finger, float x, float y);
// A finger on a touch screen: x and y as fractions of the window, as SDL gives them; SDL's
// own mouse events made of it (marked as coming from touch) are pushed after it.

int32_t sdlTestPresentCount();
// How many times the window was given a new picture.

struct TestPresent {
    int32_t boxes;                   // sent to the window
    int64_t sent, compared, changed; // page pixels
};
TestPresent sdlTestLastPresent();
// What the last present that sent anything sent, compared and found changed.

void sdlTestWatchSends();
// From now until the window closes, keeps a mirror of the window that only the rects sent to
// the window system update, copied from the surface as it was sent; the window's next present
// is whole, so the mirror starts from a whole picture.

// Which picture of the window a check reads: the window's surface as SDL holds it now, or
// what the window system was sent (after sdlTestWatchSends).
enum TestWindow { TEST_WINDOW_SURFACE, TEST_WINDOW_AS_SENT };

int64_t sdlTestWindowMismatches(TestWindow which = TEST_WINDOW_SURFACE);
// How many of the window's pixels differ from the visible page shown at the window's present
// scale (black beside the page): exact at whole scales, and for a page of one colour shrunk;
// -1 when that picture cannot be read (nothing watched since the window's size changed).

struct TestBox {
    int32_t x, y, width, height;
};
TestBox sdlTestLitBox(TestWindow which);
// The smallest box of window pixels that holds every one not black: where a page of one
// colour (not black) lies on the window; {-1, -1, 0, 0} when none is lit or it cannot be read.

bool sdlTestHasWindow();
// Whether openWindow made a window.

const char* sdlTestWindowTitle();
// What the window's title bar says now; empty without a window.
