// Conversion of stored BMP pixels (palette indexes, masked values) to AARRGGBB.
#include "picture/bmp_pixels.h"

#include <bit>
#include <cstring>

#include "picture/little_endian.h"

namespace {

// A channel of n bits becomes 8 bits by repeating its bit pattern below itself: 5 bits c give
// 8c + c div 4, 8 bits stay as they are, and narrow channels (1 to 3 bits) still reach 255.
uint8_t widen(uint32_t c, int32_t n) {
    uint32_t out = 0;
    for (int32_t s = 8 - n; s > -n; s -= n)
        out |= s >= 0 ? c << s : c >> -s;
    return uint8_t(out);
}

PixelChannel makeChannel(uint32_t mask) {
    PixelChannel channel{};
    if (mask == 0) return channel; // always 0: the table stays all 0
    channel.shift = std::countr_zero(mask);
    channel.mask = mask >> channel.shift;
    channel.bits = 32 - std::countl_zero(channel.mask);
    if (channel.bits <= 8)
        for (uint32_t c = 0; c <= channel.mask; ++c)
            channel.widened[c] = widen(c, channel.bits);
    return channel;
}

inline uint32_t channelValue(const PixelChannel& channel, uint32_t value) {
    uint32_t c = (value >> channel.shift) & channel.mask;
    return channel.bits > 8 ? c >> (channel.bits - 8) : channel.widened[c];
}

void convertIndexed(const PixelFormat& format, const unsigned char* stored, int32_t count,
                    uint32_t* out) {
    int32_t bits = format.bitsPerPixel;
    if (bits == 8) {
        for (int32_t i = 0; i < count; ++i)
            out[i] = format.palette[stored[i]];
        return;
    }
    // The leftmost pixel of a byte is in its most significant bits.
    uint32_t lowBits = (1u << bits) - 1;
    int32_t perByte = 8 / bits;
    for (int32_t i = 0; i < count; ++i) {
        int32_t shift = 8 - bits * (i % perByte + 1);
        out[i] = format.palette[(stored[i / perByte] >> shift) & lowBits];
    }
}

void convertMasked(const PixelFormat& format, const unsigned char* stored, int32_t count,
                   uint32_t* out) {
    int32_t bytes = format.bitsPerPixel / 8;
    const PixelChannel& red = format.channels[0];
    const PixelChannel& green = format.channels[1];
    const PixelChannel& blue = format.channels[2];
    const PixelChannel& alpha = format.channels[3];
    for (int32_t i = 0; i < count; ++i) {
        uint32_t v = littleEndian(stored + i * bytes, bytes);
        out[i] = format.fixedTop | channelValue(alpha, v) << 24 | channelValue(red, v) << 16 |
                 channelValue(green, v) << 8 | channelValue(blue, v);
    }
}

void convertBgr(const unsigned char* stored, int32_t count, uint32_t* out) {
    if (count <= 0) return;
    // Four bytes at a time: the fourth is the next pixel's blue, replaced by the top byte.
    for (int32_t i = 0; i < count - 1; ++i)
        out[i] = littleEndian(stored + 3 * i, 4) | 0xFF000000u;
    out[count - 1] = littleEndian(stored + 3 * (count - 1), 3) | 0xFF000000u;
}

} // namespace

void setPixelMasks(PixelFormat& format, const uint32_t masks[4]) {
    bool wide = format.bitsPerPixel == 32;
    for (int32_t k = 0; k < 4; ++k)
        format.channels[k] = makeChannel(k < 3 || wide ? masks[k] : 0);
    format.fixedTop = wide ? 0 : 0xFF000000u;
    bool usual = masks[0] == 0xFF0000u && masks[1] == 0xFF00u && masks[2] == 0xFFu;
    format.layout = LAYOUT_MASKED;
    if (usual && format.bitsPerPixel == 24) format.layout = LAYOUT_BGR;
    if (usual && wide && (masks[3] == 0xFF000000u || masks[3] == 0)) {
        format.layout = LAYOUT_COPY;
        format.keptBits = masks[3] ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
}

void convertPixels(const PixelFormat& format, const unsigned char* stored, int32_t count,
                   uint32_t* out) {
    switch (format.layout) {
    case LAYOUT_INDEXED:
        convertIndexed(format, stored, count, out);
        break;
    case LAYOUT_BGR:
        convertBgr(stored, count, out);
        break;
    case LAYOUT_COPY:
        std::memcpy(out, stored, size_t(count) * 4);
        if (format.keptBits != 0xFFFFFFFFu)
            for (int32_t i = 0; i < count; ++i)
                out[i] &= format.keptBits;
        break;
    case LAYOUT_MASKED:
        convertMasked(format, stored, count, out);
        break;
    }
}
