// The BMP picture reader: the headers, then the stored rows or the run-length data.
#include <algorithm>

#include "picture/bmp_file.h"
#include "picture/bmp_header.h"
#include "picture/bmp_pixels.h"
#include "picture/bmp_rle.h"
#include "picture/picture.h"
#include "picture/reason.h"
#include "picture/target_row.h"

namespace {

// Converts this many pixels of a row at a time: a whole number of bytes at every bit count,
// and at 32 bits exactly PICTURE_PIECE bytes.
constexpr int32_t PIXELS_PER_PIECE = PICTURE_PIECE / 4;

// The stored rows of a plain or masked picture, in file order, one whole row at a time.
void readRows(const PictureHeader& header, const PixelFormat& format, const PictureTarget& target,
              PictureResult& result) {
    int64_t stride = (header.width * format.bitsPerPixel + 31) / 32 * 4;
    // Only rows that the file holds in full are read; the sizes alone tell how many.
    int64_t held = std::max<int64_t>(0, pictureFileSize() - header.pixelOffset) / stride;
    int64_t complete = std::min(held, header.height);
    // Bottom-up, the first stored rows are picture rows beyond the target: skip them.
    int64_t first = header.topDown ? 0 : header.height - target.rows;
    int64_t last = header.topDown ? std::min<int64_t>(complete, target.rows) : complete;
    // A row of one piece is written whole or not at all, so its target need not fill it first.
    bool whole = target.columns == target.width && target.columns <= PIXELS_PER_PIECE;
    for (int64_t stored = first; stored < last; ++stored) {
        int64_t row = header.topDown ? stored : header.height - 1 - stored;
        uint32_t* out = nullptr;
        seekPicture(header.pixelOffset + stored * stride);
        for (int32_t done = 0; done < target.columns; done += PIXELS_PER_PIECE) {
            int32_t count = std::min(PIXELS_PER_PIECE, target.columns - done);
            int32_t bytes = int32_t((int64_t(count) * format.bitsPerPixel + 7) / 8);
            const unsigned char* bytesRead = pictureBytes(bytes);
            if (!bytesRead) return pictureCutShort(result, stored, header.height);
            if (!out && !(out = targetRow(target, row, whole, result))) return;
            convertPixels(format, bytesRead, count, out + done);
            result.written = true;
        }
    }
    if (complete < header.height) pictureCutShort(result, complete, header.height);
}

// 2 KB of tables: kept out of the stack, one per thread, as pictures may be read on several.
thread_local PixelFormat format;

} // namespace

PictureResult readPicture(const char* fileName, PictureTarget target) {
    PictureResult result{PICTURE_OK, false, ""};
    if (!target.pixels && !target.row) {
        setPictureReason(result, PICTURE_NO_TARGET, "no pixels to read into");
        return result;
    }
    if (!fileName) {
        setPictureReason(result, PICTURE_NO_FILE, "no file name");
        return result;
    }
    if (!openPictureFile(fileName, result)) return result;
    PictureHeader header{};
    if (readHeaders(header, format, result)) {
        target.rows = int32_t(std::min<int64_t>(header.height, target.rows));
        target.columns = int32_t(std::min<int64_t>(header.width, target.columns));
        seekPicture(header.pixelOffset);
        if (header.compression == RUN_LENGTH_8 || header.compression == RUN_LENGTH_4)
            decodeRunLength(format, header.height, target, result);
        else
            readRows(header, format, target, result);
    }
    closePictureFile();
    return result;
}
