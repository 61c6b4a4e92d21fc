// Images: off-screen pictures of 32-bit pixels, their rows, opaque runs and serial numbers.
#pragma once
#include <cstdint>

constexpr uint32_t TRANSPARENT_COLOUR = 0xFFFF00FFu;
constexpr int32_t MAX_IMAGE_WIDTH = 8191;
constexpr int32_t MAX_IMAGE_HEIGHT = 65535;

// Called by createImage and the cel loader: whether an image of this size can be made at all;
// one that can and still is not made found no memory.
inline bool imageSizeAllowed(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_WIDTH && height <= MAX_IMAGE_HEIGHT;
}

// A run of opaque pixels in one row of an image; widths stay below 8192, so 16 bits hold it.
struct OpaqueSpan {
    uint16_t start;
    uint16_t length;
};

// An off-screen picture of 32-bit AARRGGBB pixels, rows from the top.
struct Image {
    int32_t width;
    int32_t height;
    // height entries: a row gets its memory when a pixel of it is first written (imageRow);
    // a null row was never written and reads TRANSPARENT_COLOUR, so a header that claims a
    // huge picture costs only the rows its file supplies.
    uint32_t** rows;
    // The runs of opaque pixels of each row, built when the picture is read or else on the
    // first draw: row y's runs are spans[firstSpan[y]] to spans[firstSpan[y + 1]] (height + 1
    // entries). Null until built; imageChanged drops them, after it has done any held-back
    // draw of the image.
    uint32_t* firstSpan;
    OpaqueSpan* spans;
    // How many pixels the runs hold, with them: composition reckons from it how often a band
    // of the page would be overdrawn.
    int64_t opaquePixels;
    // Changes whenever the pixels may have changed (imageChanged), so that a page's list of
    // what was drawn on it names these pixels and no others.
    uint64_t serial;
    // The rows' address space in one piece, row y at block + y * width, that the system gives
    // memory to as it is written; null where none could be reserved: rows then come from the
    // heap one by one.
    uint32_t* block;
};

Image* createImage(int32_t width, int32_t height);
// Called by cel image loading: a new image whose pixels all read TRANSPARENT_COLOUR, or null
// (bad size, or the image memory budget is used up). Its rows take memory only when written.

uint32_t* imageRow(Image* image, int32_t y, bool whole = false);
// Called by whoever writes an image's pixels (the picture reader through loadPicture, tests,
// benchmarks), on any thread for images that are not drawn yet: row y, given memory the
// first time (filled with TRANSPARENT_COLOUR, unless whole: the caller writes every pixel);
// null when y is outside or the image memory budget would be exceeded.

const uint32_t* imageRowIfPresent(const Image* image, int32_t y);
// Called by drawing and readPixel: row y, or null when no pixel of it was ever written.

void prepareImage(Image* image);
// Called by cel image loading after a picture was read, on any thread, before the image is
// first drawn: builds the opaque runs so that the first frame does not.

uint64_t nextImageSerial();
// Called by createImage and imageChanged: a serial number never given before.

void imageChanged(Image* image);
// Called by whoever is about to write an image's pixels after it may have been drawn
// (loadPicture, before it reads): does the held-back drawing, which reads the image's own
// pixels, and drops the opaque runs so that the next draw builds them from the new pixels.

void freeImage(Image* image);
// Called by tests and benchmarks only: the program keeps its images to the end.
