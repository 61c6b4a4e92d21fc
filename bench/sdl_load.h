// SDL's own BMP loader, as the reference that the picture reader's benchmark compares with.
#pragma once
#include <cstdint>

bool sdlLoadAndFree(const char* fileName);
// Called by the benchmark in its timed loop: SDL_LoadBMP, then the surface is freed; false
// when SDL could not read the file.

bool sdlDecodeBmp(const char* fileName, uint32_t* pixels, int32_t width, int32_t height);
// Called by the benchmark once, outside the timing: SDL's reading of the file as AARRGGBB
// pixels, rows from the top, so that both readers can be shown to agree.
