// PNG files through libpng: 8-bit RGB from the pages' AARRGGBB pixels.
#pragma once
#include <cstdint>

bool writePng(const char* path, const uint32_t* pixels, int32_t width, int32_t height);
// Called by the renders and the cel map (--render, --sheet, --cels): writes rows from the
// top, the top byte of each pixel ignored (the window shows no alpha). False, with the
// reason on standard error, when the file cannot be written.
