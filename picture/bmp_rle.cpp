// Decoding of run-length BMP pixel data (8 bits per pixel, and 4 bits per pixel).
#include "picture/bmp_rle.h"

#include <algorithm>

#include "picture/picture_input.h"
#include "picture/reason.h"
#include "picture/target_row.h"

namespace {

// The decoder's pen: x from the left, y counted up from the bottom stored row.
struct Pen {
    int64_t x;
    int64_t y;
};

// The target row under the pen when count pixels from it land on the target, else null;
// also null (with the result's status) when the target has no memory for the row.
uint32_t* penRow(const PictureTarget& target, int64_t height, const Pen& pen, int32_t count,
                 PictureResult& result) {
    int64_t row = height - 1 - pen.y;
    if (row < 0 || row >= target.rows || pen.x >= target.columns || count <= 0) return nullptr;
    result.written = true;
    return targetRow(target, row, false, result); // a run fills a row only in part
}

// count pixels from the pen onwards; pixel k has colour k % 2 (a 4-bit run alternates).
void putRun(const PictureTarget& target, int64_t height, Pen& pen, int32_t count,
            const uint32_t colour[2], PictureResult& result) {
    if (uint32_t* row = penRow(target, height, pen, count, result)) {
        int64_t end = std::min<int64_t>(pen.x + count, target.columns);
        for (int64_t x = pen.x; x < end; ++x)
            row[x] = colour[(x - pen.x) & 1];
    }
    pen.x += count;
}

void putAbsolute(const PixelFormat& format, const PictureTarget& target, int64_t height, Pen& pen,
                 const unsigned char* stored, int32_t count, PictureResult& result) {
    if (uint32_t* row = penRow(target, height, pen, count, result)) {
        int64_t end = std::min<int64_t>(pen.x + count, target.columns);
        for (int64_t x = pen.x; x < end; ++x) {
            int64_t k = x - pen.x;
            uint32_t index = format.bitsPerPixel == 8 ? stored[k]
                             : k % 2 == 0             ? stored[k / 2] >> 4
                                                      : stored[k / 2] & 15u;
            row[x] = format.palette[index];
        }
    }
    pen.x += count;
}

} // namespace

void decodeRunLength(PictureInput& input, const PixelFormat& format, int64_t height,
                     const PictureTarget& target, PictureResult& result) {
    Pen pen{0, 0};
    bool fourBits = format.bitsPerPixel == 4;
    // Every code consumes bytes of the file, so a stream of any content ends; once the pen has
    // left the top of the picture nothing more can land, and the rest is not read.
    while (pen.y < height && result.status == PICTURE_OK) {
        const unsigned char* code = pictureBytes(input, 2);
        if (!code) return pictureCutShort(result, pen.y, height);
        int32_t first = code[0], second = code[1];
        if (first > 0) {
            uint32_t colour[2] = {format.palette[fourBits ? second >> 4 : second],
                                  format.palette[fourBits ? second & 15 : second]};
            putRun(target, height, pen, first, colour, result);
        } else if (second == 0) { // end of line
            pen.x = 0;
            pen.y += 1;
        } else if (second == 1) { // end of picture
            break;
        } else if (second == 2) { // delta: right and up
            const unsigned char* delta = pictureBytes(input, 2);
            if (!delta) return pictureCutShort(result, pen.y, height);
            pen.x += delta[0];
            pen.y += delta[1];
        } else { // absolute: second pixels as stored, padded to a whole 16-bit word
            int32_t bytes = fourBits ? (second + 1) / 2 : second;
            const unsigned char* stored = pictureBytes(input, bytes + bytes % 2);
            if (!stored) return pictureCutShort(result, pen.y, height);
            putAbsolute(format, target, height, pen, stored, second, result);
        }
    }
}
