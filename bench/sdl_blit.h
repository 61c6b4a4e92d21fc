// SDL's own colour-key blit over copies of our images, as the benchmark's reference.
#pragma once
#include <cstdint>

#include "pixels/image.h"

constexpr int32_t MAX_BLIT_CELS = 256;

int32_t sdlBlitPrepare(int32_t slot, Image* const* images, int32_t count, int32_t pageW,
                       int32_t pageH, bool runLength);
// Called by the benchmark before timing: slot 0 or 1 gets SDL surfaces copied from the
// images (top byte cleared, since SDL copies it where we write 0), magenta as colour key,
// no blending, optionally run-length encoded, and a page of its own. 0 on success.

void sdlBlitFrame(int32_t slot, const int32_t* xs, const int32_t* ys, uint32_t background);
// Called by the benchmark per frame: fills the slot's page, then blits every image from the
// last to the first at (xs[i], ys[i]), as the frame loop draws cels.

const uint32_t* sdlBlitPage(int32_t slot);
// The slot's page, to compare with ours.

void sdlBlitRelease(int32_t slot);
