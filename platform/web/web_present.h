// The web page's canvas, drawn a rectangle at a time from the window's pixels.
#pragma once
#include <cstdint>

void showOnCanvas(const uint8_t* pixels, int32_t pitch, int32_t width, int32_t height,
                  const int32_t* rects, int32_t count);
// Called by the SDL back end's presenting in a web page, for pixels of width x height (pitch
// bytes a row; red, green, blue and a spare byte each) whose rects (x, y, width, height, four
// numbers each) changed: the canvas redraws those, shown when the browser next gets its turn.
