// Decoding of run-length BMP pixel data (8 bits per pixel, and 4 bits per pixel).
#pragma once
#include <cstdint>

#include "picture/bmp_pixels.h"

// Where pictures land: the target's pixels and the part of them that the picture covers.
struct PictureTarget {
    uint32_t* pixels;
    int32_t width;   // row length of the target
    int32_t rows;    // picture rows written: min(picture height, target height)
    int32_t columns; // picture columns written: min(picture width, target width)
};

// How a reading of pixel data ended.
struct PictureResult {
    int32_t status; // 0, or 3 when the file ends before the picture does
    bool written;   // whether any target pixel was set
};

PictureResult decodeRunLength(const PixelFormat& format, int64_t height, PictureTarget target);
// Called by loadPicture with the file at the pixel data, for compression 1 (8 bits) and 2
// (4 bits), stored bottom row first. Runs and deltas that leave the picture are clipped.
