// What the pixel code and the back ends give back: a status per operation.
#pragma once
#include <cstdint>

// Surface statuses; no caller in the program looks at them.
enum SurfaceStatus : int32_t {
    STATUS_OK = 0,
    STATUS_NO_TARGET = 1, // no window, no image or an argument out of range
    STATUS_NO_FILE = 2,
    STATUS_BAD_PICTURE = 3, // not an accepted picture, or ends early
    STATUS_NO_MEMORY = 4,
};
