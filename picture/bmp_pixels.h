// Conversion of stored BMP pixels (palette indexes, masked values) to AARRGGBB.
#pragma once
#include <cstdint>

// One colour channel of a masked pixel: where it sits, how wide it is, and its widening to 8
// bits for widths up to 8.
struct PixelChannel {
    uint32_t mask; // shifted down to bit 0
    int32_t shift;
    int32_t bits; // from the lowest to the highest set bit of the mask
    uint8_t widened[256];
};

enum PixelLayout : int32_t {
    LAYOUT_INDEXED = 0, // 1, 2, 4 or 8 bits: palette entries
    LAYOUT_BGR = 1,     // 24 bits with the usual byte order: no masking needed
    LAYOUT_COPY = 2,    // 32 bits with the usual masks: the value itself, less unkept bits
    LAYOUT_MASKED = 3,  // 16, 24 or 32 bits with any masks
};

struct PixelFormat {
    int32_t bitsPerPixel;
    PixelLayout layout;
    uint32_t palette[256];    // entries the file does not hold stay opaque black
    PixelChannel channels[4]; // red, green, blue, alpha
    uint32_t fixedTop;        // the top byte of 16- and 24-bit pixels
    uint32_t keptBits;        // LAYOUT_COPY: FFFFFFFF, or 00FFFFFF without alpha
};

void setPixelMasks(PixelFormat& format, const uint32_t masks[4]);
// Called by the header reader for pixels of more than 8 bits, once bitsPerPixel is set:
// red, green, blue and alpha masks (alpha 0 when the picture has none).

void convertPixels(const PixelFormat& format, const unsigned char* stored, int32_t count,
                   uint32_t* out);
// Called for each stored row, in pieces: count pixels starting at a byte boundary.
