// The BMP file and info headers, the palette and the colour masks, read and checked.
#include "picture/bmp_header.h"

#include <algorithm>
#include <cstring>

#include "picture/foreign_format.h"
#include "picture/little_endian.h"
#include "picture/picture_input.h"
#include "picture/reason.h"

namespace {

constexpr int32_t FILE_HEADER_BYTES = 14;
constexpr uint32_t CORE_HEADER_BYTES = 12;
constexpr int32_t SIZE_FIELD_BYTES = 4; // the info header's own size, read with the file header

bool acceptedHeaderSize(uint32_t size) {
    return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

bool acceptedBits(uint32_t bits) {
    // 2 bits (Windows CE) costs nothing beyond 1 and 4; other counts hold no known layout.
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// A file that is no BMP, named for the format it is when its signature tells, so that the
// author knows to save it again rather than look for a fault in a BMP. False when the
// signature is none that is known.
bool refusedAsForeign(PictureInput& input, PictureResult& result) {
    seekPicture(input, 0);
    int64_t size = std::min<int64_t>(pictureInputSize(input), FORMAT_SIGNATURE_BYTES);
    const unsigned char* start = pictureBytes(input, int32_t(size));
    const char* format = start ? foreignPictureFormat(start, size) : nullptr;
    if (format)
        refusePicture(result, "%s %s picture%s", format[0] == 'I' ? "an" : "a", format,
                      SAVE_AS_BMP);
    return format != nullptr;
}

// The 14-byte file header and the info header's size.
bool readFileHeader(PictureInput& input, PictureHeader& header, PictureResult& result) {
    const unsigned char* first = pictureBytes(input, 1);
    if (!first) return refusePicture(result, "empty file");
    if (first[0] != 'B') {
        unsigned char byte = first[0];
        if (refusedAsForeign(input, result)) return false;
        return refusePicture(result, "not a BMP file (first byte %02X)", byte);
    }
    seekPicture(input, 0);
    int32_t bytes = FILE_HEADER_BYTES + SIZE_FIELD_BYTES;
    const unsigned char* file = pictureBytes(input, bytes);
    if (!file)
        return refusePicture(result, "file header cut short (%lld of %d bytes)",
                             static_cast<long long>(pictureInputSize(input)), bytes);
    if (file[1] != 'M')
        return refusePicture(result, "not a BMP file (first bytes %02X %02X)", file[0], file[1]);
    header.pixelOffset = littleEndian(file + 10, 4);
    header.infoSize = littleEndian(file + 14, 4);
    if (!acceptedHeaderSize(header.infoSize))
        return refusePicture(result, "info header of %u bytes", header.infoSize);
    return true;
}

// The info header's fields after its size: 16-bit sizes in the 12-byte core header, 32-bit
// ones and a compression in the others.
bool readInfoHeader(PictureInput& input, PictureHeader& header, PictureResult& result) {
    // A header that claims more bytes than the file holds is refused whole.
    const unsigned char* info = pictureBytes(input, int32_t(header.infoSize) - SIZE_FIELD_BYTES);
    if (!info) return refusePicture(result, "info header of %u bytes cut short", header.infoSize);
    if (header.infoSize == CORE_HEADER_BYTES) {
        header.width = littleEndian(info, 2);
        header.height = littleEndian(info + 2, 2);
        header.planes = littleEndian(info + 4, 2);
        header.bits = littleEndian(info + 6, 2);
        header.compression = PLAIN;
    } else {
        header.width = int32_t(littleEndian(info, 4));
        header.height = int32_t(littleEndian(info + 4, 4));
        header.planes = littleEndian(info + 8, 2);
        header.bits = littleEndian(info + 10, 2);
        header.compression = littleEndian(info + 12, 4);
        if (header.infoSize >= 56)
            for (int32_t k = 0; k < 4; ++k)
                header.masks[k] = littleEndian(info + 36 + 4 * k, 4);
    }
    header.topDown = header.height < 0;
    header.height = header.topDown ? -header.height : header.height; // 64 bits: INT32_MIN too
    return true;
}

bool checkHeader(const PictureInput& input, const PictureHeader& header, PictureResult& result) {
    uint32_t c = header.compression, bits = header.bits;
    long long width = header.width, pixelOffset = header.pixelOffset;
    if (header.planes > 1) return refusePicture(result, "%u planes", header.planes);
    if (width <= 0) return refusePicture(result, "width %lld", width);
    if (header.height == 0) return refusePicture(result, "height 0");
    if (c > MASKS) return refusePicture(result, "unsupported compression %u", c);
    if (header.topDown && c != PLAIN && c != MASKS)
        return refusePicture(result, "top-down picture with compression %u", c);
    // The header check (at most 32) and what we read.
    if (!acceptedBits(bits)) return refusePicture(result, "unsupported bit count %u", bits);
    // Run lengths exist for 8 bits (1) and 4 bits (2) only.
    if ((c == RUN_LENGTH_8 && bits != 8) || (c == RUN_LENGTH_4 && bits != 4))
        return refusePicture(result, "%u bits with compression %u", bits, c);
    // Not one row or run code could be read there.
    long long fileSize = pictureInputSize(input);
    if (pixelOffset >= fileSize)
        return refusePicture(result, "pixel data at %lld, past the file's %lld bytes", pixelOffset,
                             fileSize);
    return true;
}

// As many of the 2^bits entries as the file holds; the rest stay opaque black.
bool readPalette(PictureInput& input, const PictureHeader& header, PixelFormat& format,
                 PictureResult& result) {
    int32_t entryBytes = header.infoSize == CORE_HEADER_BYTES ? 3 : 4;
    std::fill_n(format.palette, 256, 0xFF000000u);
    int64_t start = FILE_HEADER_BYTES + header.infoSize;
    int64_t held = std::max<int64_t>(0, (pictureInputSize(input) - start) / entryBytes);
    int32_t count = int32_t(std::min<int64_t>(held, int64_t(1) << header.bits));
    seekPicture(input, start);
    const unsigned char* entries = pictureBytes(input, count * entryBytes);
    if (!entries) return refusePicture(result, "palette cut short");
    for (int32_t i = 0; i < count; ++i)
        format.palette[i] = 0xFF000000u | littleEndian(entries + i * entryBytes, 3);
    return true;
}

// The masks of pixels of more than 8 bits: from the header, after a 40-byte header, or the
// usual ones of their bit count.
bool readMasks(PictureInput& input, const PictureHeader& header, PixelFormat& format,
               PictureResult& result) {
    uint32_t masks[4] = {header.masks[0], header.masks[1], header.masks[2], header.masks[3]};
    if (header.compression == MASKS && header.infoSize == 40) {
        const unsigned char* after = pictureBytes(input, 12);
        if (!after) return refusePicture(result, "colour masks cut short");
        for (int32_t k = 0; k < 3; ++k)
            masks[k] = littleEndian(after + 4 * k, 4);
    } else if (header.compression != MASKS && header.bits == 16) {
        masks[0] = 0x7C00u, masks[1] = 0x03E0u, masks[2] = 0x001Fu, masks[3] = 0;
    } else if (header.compression != MASKS) {
        masks[0] = 0xFF0000u, masks[1] = 0xFF00u, masks[2] = 0xFFu, masks[3] = 0xFF000000u;
    }
    setPixelMasks(format, masks);
    return true;
}

} // namespace

bool readHeaders(PictureInput& input, PictureHeader& header, PixelFormat& format,
                 PictureResult& result) {
    if (!readFileHeader(input, header, result) || !readInfoHeader(input, header, result) ||
        !checkHeader(input, header, result))
        return false;
    format.bitsPerPixel = int32_t(header.bits);
    if (header.bits <= 8) {
        format.layout = LAYOUT_INDEXED;
        return readPalette(input, header, format, result);
    }
    return readMasks(input, header, format, result);
}

PictureSize pictureSize(PictureInput& input) {
    unsigned char bytes[26] = {};
    // What a short file lacks stays 0.
    if (input.bytes) {
        std::memcpy(bytes, input.bytes, size_t(std::min<int64_t>(input.size, sizeof bytes)));
    } else if (input.read) {
        for (int32_t got = 0, k = 0; got < int32_t(sizeof bytes); got += k)
            if ((k = input.read(input.owner, got, bytes + got, int32_t(sizeof bytes) - got)) <= 0)
                break;
    }
    PictureSize size{int32_t(littleEndian(bytes + 18, 4)), int32_t(littleEndian(bytes + 22, 4))};
    // The oldest pictures, with a 12-byte header, keep 16-bit sizes at 18 and 20.
    if (littleEndian(bytes + 14, 4) == CORE_HEADER_BYTES) {
        size.width = int32_t(littleEndian(bytes + 18, 2));
        size.height = int32_t(littleEndian(bytes + 20, 2));
    }
    // A picture stored top row first has a negative height; its real height is the same
    // picture's, and the reader fills the target top row first.
    if (size.height < 0 && size.height != INT32_MIN) size.height = -size.height;
    return size;
}
