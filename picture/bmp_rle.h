// Decoding of run-length BMP pixel data (8 bits per pixel, and 4 bits per pixel).
#pragma once
#include <cstdint>

#include "picture/bmp_pixels.h"
#include "picture/picture.h"

void decodeRunLength(PictureInput& input, const PixelFormat& format, int64_t height,
                     const PictureTarget& target, PictureResult& result);
// Called by readPicture with the file at the pixel data, for compression 1 (8 bits) and 2
// (4 bits), stored bottom row first; target.rows and target.columns are those the picture
// covers. Runs and deltas that leave the picture are clipped. Sets result.written, and status
// 3 with the reason when the file ends first.
