// Drawing on the work page: fills, transparent images, reading a pixel, and the drawing paths.
#pragma once
#include <cstdint>

#include "pixels/image.h"

int32_t pixelCoordinate(double v);
// Called by every operation given real coordinates: the nearest pixel, halves away from zero,
// saturated to the 32-bit range (NaN gives the lowest value).

void fillBox(double x1, double y1, double x2, double y2, uint32_t colour);
// Called by the frame loop to clear the work page; inclusive corners in any order, clipped.

int32_t drawTransparent(double x, double y, Image* image);
// Called by the frame loop for every shown cel: copies the non-magenta pixels, top byte 0.

enum DrawPath : int32_t { DRAW_VECTOR = 0, DRAW_PORTABLE = 1 };
void setDrawPath(DrawPath path);
// Called by tests and the benchmark: held-back frames drawn along the images' opaque runs
// and composed band by band (the default, see setComposeChoice), or the reference: every
// draw done at once, back to front, testing every pixel of the image. Both give the same page.

enum ComposeChoice : int32_t { COMPOSE_BY_COST = 0, COMPOSE_PAINT = 1, COMPOSE_COVER = 2 };
void setComposeChoice(ComposeChoice choice);
// Called by tests and the benchmark: how the bands of a held-back page are drawn: each the
// way that costs less (the default), all painted back to front, or all composed front to
// back with each pixel written once. All give the same page.

uint32_t readPixel(Image* image, double x, double y);
// Called by the hit test: the stored pixel (TRANSPARENT_COLOUR in a row never written), or
// FFFFFFFF outside; null reads the work page (its held-back drawing done first).
