// The BMP file and info headers, the palette and the colour masks, read and checked.
#pragma once
#include <cstdint>

#include "picture/bmp_pixels.h"
#include "picture/picture.h"
#include "picture/picture_input.h"

enum Compression : uint32_t {
    PLAIN = 0,
    RUN_LENGTH_8 = 1,
    RUN_LENGTH_4 = 2,
    MASKS = 3,
};

// What the headers say.
struct PictureHeader {
    int64_t pixelOffset;
    uint32_t infoSize;
    int64_t width;
    int64_t height; // made positive; topDown tells the storage order
    bool topDown;
    uint32_t planes;
    uint32_t bits;
    uint32_t compression;
    uint32_t masks[4]; // red, green, blue, alpha: from a header of 56 bytes or more
};

bool readHeaders(PictureInput& input, PictureHeader& header, PixelFormat& format,
                 PictureResult& result);
// Called by readPicture with the input just started: reads and checks both headers, then the
// palette or the masks into format; the file then stands anywhere. False, with the reason in
// result, for anything that is not an accepted picture.
