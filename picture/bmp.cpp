// The BMP picture reader: the headers, then the stored rows or the run-length data.
#include <algorithm>
#include <cstdlib>

#include "picture/bmp_header.h"
#include "picture/bmp_pixels.h"
#include "picture/bmp_rle.h"
#include "picture/picture.h"
#include "picture/picture_input.h"
#include "picture/reason.h"
#include "picture/target_row.h"

namespace {

// Converts this many pixels of a row at a time: a whole number of bytes at every bit count,
// and at 32 bits exactly PICTURE_PIECE bytes.
constexpr int32_t PIXELS_PER_PIECE = PICTURE_PIECE / 4;

// The stored rows of a plain or masked picture, in file order, one whole row at a time.
void readRows(PictureInput& input, const PictureHeader& header, const PixelFormat& format,
              const PictureTarget& target, PictureResult& result) {
    int64_t stride = (header.width * format.bitsPerPixel + 31) / 32 * 4;
    // Only rows that the file holds in full are read; the sizes alone tell how many.
    int64_t held = std::max<int64_t>(0, pictureInputSize(input) - header.pixelOffset) / stride;
    int64_t complete = std::min(held, header.height);
    // Bottom-up, the first stored rows are picture rows beyond the target: skip them.
    int64_t first = header.topDown ? 0 : header.height - target.rows;
    int64_t last = header.topDown ? std::min<int64_t>(complete, target.rows) : complete;
    // A row of one piece is written whole or not at all, so its target need not fill it first.
    bool whole = target.columns == target.width && target.columns <= PIXELS_PER_PIECE;
    for (int64_t stored = first; stored < last; ++stored) {
        int64_t row = header.topDown ? stored : header.height - 1 - stored;
        uint32_t* out = nullptr;
        seekPicture(input, header.pixelOffset + stored * stride);
        for (int32_t done = 0; done < target.columns; done += PIXELS_PER_PIECE) {
            int32_t count = std::min(PIXELS_PER_PIECE, target.columns - done);
            int32_t bytes = int32_t((int64_t(count) * format.bitsPerPixel + 7) / 8);
            const unsigned char* bytesRead = pictureBytes(input, bytes);
            if (!bytesRead) return pictureCutShort(result, stored, header.height);
            if (!out && !(out = targetRow(target, row, whole, result))) return;
            convertPixels(format, bytesRead, count, out + done);
            result.written = true;
        }
    }
    if (complete < header.height) pictureCutShort(result, complete, header.height);
}

// The headers and the pixels, from an input that has just started.
void readStarted(PictureInput& input, PictureTarget target, PictureResult& result) {
    // 2 KB of tables: on the stack of the reading thread, as pictures may be read on several.
    PixelFormat format;
    PictureHeader header{};
    if (!readHeaders(input, header, format, result)) return;
    target.rows = int32_t(std::min<int64_t>(header.height, target.rows));
    target.columns = int32_t(std::min<int64_t>(header.width, target.columns));
    seekPicture(input, header.pixelOffset);
    if (header.compression == RUN_LENGTH_8 || header.compression == RUN_LENGTH_4)
        decodeRunLength(input, format, header.height, target, result);
    else
        readRows(input, header, format, target, result);
}

} // namespace

PictureInput pictureFromBytes(const unsigned char* bytes, int64_t size) {
    return PictureInput{bytes, size, nullptr, nullptr, nullptr, 0, 0, 0};
}

PictureInput pictureFromStream(int64_t size,
                               int32_t (*read)(void*, int64_t, unsigned char*, int32_t),
                               void* owner) {
    return PictureInput{nullptr, size, read, owner, nullptr, 0, 0, 0};
}

PictureResult readPicture(PictureInput& input, PictureTarget target) {
    PictureResult result{PICTURE_OK, false, ""};
    if (!hasTarget(target, result)) return result;
    // A stream without a buffer of its own borrows one for this reading.
    unsigned char* borrowed = nullptr;
    if (!input.bytes && !input.buffer)
        input.buffer = borrowed = static_cast<unsigned char*>(std::malloc(PICTURE_BUFFER_BYTES));
    startPictureInput(input);
    readStarted(input, target, result);
    if (borrowed) {
        std::free(borrowed);
        input.buffer = nullptr;
    }
    return result;
}
