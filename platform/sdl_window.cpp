// The SDL back end's window (placeholder until the window is built).
#include <cstdlib>

#include "platform/surface.h"

int32_t openWindow(int32_t width, int32_t height, int32_t, int32_t pages, int32_t, int32_t) {
    return openPages(width, height, pages);
}
KeyText pollKey() { return KeyText{0, {0, 0}}; }
PointerPoll pollPointer() { return PointerPoll{-1, -1, -1, -1, -1, 1}; }
void pause(int32_t) {}
void closeWindow() {}
void endProgram(int32_t exitStatus) { std::exit(exitStatus); }
