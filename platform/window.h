// The window of one back end (sdl_* for the program, null_* for tests): opening it, the
// loading title, pauses and the end.
#pragma once
#include <cstdint>

#include "platform/system/program_path.h"

int32_t openWindow(int32_t width, int32_t height, int32_t pages);
// Called once at start-up, before any other surface operation: a window of width x height
// page pixels, 32 bits each, with pages pages.

void pause(int32_t milliseconds);
// Called at the end of every frame with 20: takes in the window's events, then sleeps that
// long, not waking early on a key.

void waitForKey();
// Called by the not-found stop: takes in events until a key comes that no earlier wait or
// pollKey has seen (one typed before the call ends it at once); returns at once without a
// window, where no key can come. The key stays in the queue.

void loadingProgress(int32_t done, int32_t total);
// Called by start-up between scene lines and while pictures are read, every few
// milliseconds at most: takes in the window's events (keys and pointer are kept as at any
// time; the close button ends the program at once with status 0) and, once loading has
// lasted half a second, shows done of total in the title bar, never on the page.

void loadingFinished();
// Called by start-up before the first frame: the title bar as it was.

[[noreturn]] void restartProgram(const ProgramStart& start);
// Called when a scene is dropped on the window, when the chooser opens a scene and when that
// scene ends: the window closed and the back end shut down as at the end, then the program
// started anew on start's scene (and chooser) in place of this one.

void closeWindow();
// Called by endProgram and by the index check before the fatal report; safe without a window.

void showFatalReport(const char* text);
// Called by the index check's fatal report, after writing it, when errorOutputUnseen(): the
// report in a message box that needs no toolkit, waiting until it is closed, so a program
// started from a menu or a file manager does not end without a word. Nothing without a
// display.

[[noreturn]] void endProgram(int32_t exitStatus);
// Called when a key ends the program and after a not-found stop: the process ends with
// exitStatus, or starts anew on the chooser a chosen scene returns to (returnAtEnd).
