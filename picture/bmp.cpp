// The BMP picture reader: header checks, palette and masks, then the stored rows.
#include <algorithm>

#include "picture/bmp_file.h"
#include "picture/bmp_pixels.h"
#include "picture/bmp_rle.h"
#include "platform/surface.h"

namespace {

enum Compression : uint32_t {
    PLAIN = 0,
    RUN_LENGTH_8 = 1,
    RUN_LENGTH_4 = 2,
    MASKS = 3,
};

constexpr int64_t FILE_HEADER_BYTES = 14;
constexpr int32_t CORE_HEADER_BYTES = 12;

// What the headers say, after their checks.
struct PictureHeader {
    int64_t pixelOffset;
    int64_t width;
    int64_t height; // made positive; topDown tells the storage order
    bool topDown;
    uint32_t compression;
};

// Converts this many pixels of a row at a time: a whole number of bytes at every bit count,
// and at 32 bits exactly PICTURE_PIECE bytes.
constexpr int32_t PIXELS_PER_PIECE = PICTURE_PIECE / 4;

uint32_t little(const unsigned char* p, int32_t bytes) {
    uint32_t v = 0;
    for (int32_t k = bytes - 1; k >= 0; --k)
        v = v << 8 | p[k];
    return v;
}

bool acceptedHeaderSize(uint32_t size) {
    return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

bool acceptedBits(uint32_t bits) {
    // 2 bits (Windows CE) costs nothing beyond 1 and 4; other counts hold no known layout.
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// Reads and checks both headers, the palette or the masks; the file then stands anywhere.
// False for anything that is not an accepted picture.
bool readHeaders(PictureHeader& header, PixelFormat& format) {
    const unsigned char* first = pictureBytes(1);
    if (!first || first[0] != 'B') return false;
    seekPicture(0);
    const unsigned char* file = pictureBytes(int32_t(FILE_HEADER_BYTES) + 4);
    if (!file || file[1] != 'M') return false;
    header.pixelOffset = little(file + 10, 4);
    uint32_t infoSize = little(file + 14, 4);
    if (!acceptedHeaderSize(infoSize)) return false;
    // A header that claims more bytes than the file holds is refused whole.
    const unsigned char* info = pictureBytes(int32_t(infoSize) - 4);
    if (!info) return false;

    uint32_t planes, bits, masks[4] = {0, 0, 0, 0};
    int32_t entryBytes = 4;
    if (infoSize == CORE_HEADER_BYTES) {
        header.width = little(info, 2);
        header.height = little(info + 2, 2);
        planes = little(info + 4, 2);
        bits = little(info + 6, 2);
        header.compression = PLAIN;
        entryBytes = 3;
    } else {
        header.width = int32_t(little(info, 4));
        header.height = int32_t(little(info + 4, 4));
        planes = little(info + 8, 2);
        bits = little(info + 10, 2);
        header.compression = little(info + 12, 4);
        if (infoSize >= 56)
            for (int32_t k = 0; k < 4; ++k)
                masks[k] = little(info + 36 + 4 * k, 4);
    }
    header.topDown = header.height < 0;
    header.height = header.topDown ? -header.height : header.height; // 64 bits: INT32_MIN too
    uint32_t c = header.compression;
    if (planes > 1 || header.width <= 0 || header.height == 0 || c > MASKS) return false;
    if (header.topDown && c != PLAIN && c != MASKS) return false;
    if (!acceptedBits(bits)) return false; // the header check (at most 32) and what we read
    // Run lengths exist for 8 bits (1) and 4 bits (2) only.
    if ((c == RUN_LENGTH_8 && bits != 8) || (c == RUN_LENGTH_4 && bits != 4)) return false;

    format.bitsPerPixel = int32_t(bits);
    if (bits <= 8) {
        format.layout = LAYOUT_INDEXED;
        std::fill_n(format.palette, 256, 0xFF000000u);
        // As many of the 2^bits entries as the file holds; the rest stay opaque black.
        int64_t start = FILE_HEADER_BYTES + infoSize;
        int64_t held = std::max<int64_t>(0, (pictureFileSize() - start) / entryBytes);
        int32_t count = int32_t(std::min<int64_t>(held, int64_t(1) << bits));
        seekPicture(start);
        const unsigned char* entries = pictureBytes(count * entryBytes);
        if (!entries) return false;
        for (int32_t i = 0; i < count; ++i)
            format.palette[i] = 0xFF000000u | little(entries + i * entryBytes, 3);
        return true;
    }
    if (c == MASKS && infoSize == 40) {
        const unsigned char* after = pictureBytes(12);
        if (!after) return false;
        for (int32_t k = 0; k < 3; ++k)
            masks[k] = little(after + 4 * k, 4);
    } else if (c != MASKS && bits == 16) {
        masks[0] = 0x7C00u, masks[1] = 0x03E0u, masks[2] = 0x001Fu, masks[3] = 0;
    } else if (c != MASKS) {
        masks[0] = 0xFF0000u, masks[1] = 0xFF00u, masks[2] = 0xFFu, masks[3] = 0xFF000000u;
    }
    setPixelMasks(format, masks);
    return true;
}

// The stored rows of a plain or masked picture, in file order, one whole row at a time.
PictureResult readRows(const PictureHeader& header, const PixelFormat& format,
                       const PictureTarget& target) {
    int64_t stride = (header.width * format.bitsPerPixel + 31) / 32 * 4;
    // Only rows that the file holds in full are read; the sizes alone tell how many.
    int64_t held = std::max<int64_t>(0, pictureFileSize() - header.pixelOffset) / stride;
    int64_t complete = std::min(held, header.height);
    // Bottom-up, the first stored rows are picture rows beyond the target: skip them.
    int64_t first = header.topDown ? 0 : header.height - target.rows;
    int64_t last = header.topDown ? std::min<int64_t>(complete, target.rows) : complete;
    bool written = false;
    for (int64_t stored = first; stored < last; ++stored) {
        int64_t row = header.topDown ? stored : header.height - 1 - stored;
        uint32_t* out = target.pixels + size_t(row) * size_t(target.width);
        seekPicture(header.pixelOffset + stored * stride);
        for (int32_t done = 0; done < target.columns; done += PIXELS_PER_PIECE) {
            int32_t count = std::min(PIXELS_PER_PIECE, target.columns - done);
            int32_t bytes = int32_t((int64_t(count) * format.bitsPerPixel + 7) / 8);
            const unsigned char* bytesRead = pictureBytes(bytes);
            if (!bytesRead) return {STATUS_BAD_PICTURE, written};
            convertPixels(format, bytesRead, count, out + done);
            written = true;
        }
    }
    return {complete < header.height ? STATUS_BAD_PICTURE : STATUS_OK, written};
}

PixelFormat format; // 2 KB of tables: kept out of the stack

} // namespace

int32_t loadPicture(const char* fileName, Image* image) {
    if (!pagesOpen()) return STATUS_NO_TARGET;
    if (image && !image->pixels) return STATUS_NO_TARGET;
    PictureTarget target{image ? image->pixels : pagePixels(workPage()),
                         image ? image->width : pageWidth(), 0, 0};
    int32_t targetHeight = image ? image->height : pageHeight();
    if (!fileName || !openPictureFile(fileName)) return STATUS_NO_FILE;

    PictureHeader header{};
    PictureResult result{STATUS_BAD_PICTURE, false};
    if (readHeaders(header, format)) {
        target.rows = int32_t(std::min<int64_t>(header.height, targetHeight));
        target.columns = int32_t(std::min<int64_t>(header.width, target.width));
        seekPicture(header.pixelOffset);
        bool runLength = header.compression == RUN_LENGTH_8 || header.compression == RUN_LENGTH_4;
        result = runLength ? decodeRunLength(format, header.height, target)
                           : readRows(header, format, target);
    }
    closePictureFile();
    if (result.written) {
        if (image)
            imageChanged(image);
        else
            pageWritten();
    }
    return result.status;
}
