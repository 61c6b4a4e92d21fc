// Input of one back end: keys, the pointer and what was dropped on the window.
#pragma once
#include <cstddef>
#include <cstdint>

// A key taken from the KeyQueue: 0, 1 or 2 bytes.
struct KeyText {
    int32_t length;
    unsigned char bytes[2];
};

// One pointer poll: all five are -1 and status is 1 when the window is inactive or the
// pointer is outside the client area.
struct PointerPoll {
    int32_t x, y, wheel, buttons, clip;
    int32_t status;
};

KeyText pollKey();
// Called by the frame loop's key test: the oldest waiting key, or length 0.

PointerPoll pollPointer();
// Called by the frame loop once per frame.

bool takeDroppedPath(char* path, size_t size);
// Called by the frame loop after each frame: the path (UTF-8) of what was dropped on the
// window since the last call, the first when several came in one drop; false when nothing
// was dropped, or the path does not fit in size bytes, which is refused with one line on
// standard error (and in a message box where there is none).
