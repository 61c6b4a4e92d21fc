// The window's icon: the package's icon as a table of pixels built into the program.
#pragma once
#include <cstdint>

constexpr int32_t WINDOW_ICON_SIZE = 48;
extern const uint32_t WINDOW_ICON_PIXELS[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];
// Read by createWindow: AARRGGBB, rows from the top, alpha 0 around the figure.
