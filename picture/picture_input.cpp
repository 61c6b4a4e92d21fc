// Buffered reading of a picture's bytes from memory or from a stream, for the BMP reader.
#include "picture/picture_input.h"

#include <cstring>

// Bytes in memory are handed out where they lie; a stream is read in big blocks into the
// input's buffer, so rows and run codes never cost a call to the stream each. Twice a piece
// leaves room to keep a partial piece in front.
static_assert(PICTURE_BUFFER_BYTES >= 2 * PICTURE_PIECE);

void startPictureInput(PictureInput& input) {
    input.bufferStart = 0;
    input.position = 0;
    input.end = input.bytes ? input.size : 0;
}

int64_t pictureInputSize(const PictureInput& input) {
    return input.size;
}

void seekPicture(PictureInput& input, int64_t offset) {
    if (input.bytes) startPictureInput(input); // the whole file is always "buffered"
    if (offset >= input.bufferStart && offset <= input.bufferStart + input.end) {
        input.position = offset - input.bufferStart;
        return;
    }
    // Beyond the end of the file nothing can be read.
    input.bufferStart = offset < 0 || offset > input.size ? input.size + 1 : offset;
    input.position = input.end = 0;
}

namespace {

// Moves what is left of the buffer to its front and reads after it until count bytes are
// there; false when the stream ends first.
bool fillBuffer(PictureInput& input, int32_t count) {
    if (input.bytes || !input.read || !input.buffer || input.bufferStart > input.size) return false;
    int64_t kept = input.end - input.position;
    std::memmove(input.buffer, input.buffer + input.position, size_t(kept));
    input.bufferStart += input.position;
    input.position = 0;
    input.end = kept;
    while (input.end < count) {
        int32_t got =
            input.read(input.owner, input.bufferStart + input.end, input.buffer + input.end,
                       int32_t(PICTURE_BUFFER_BYTES - input.end));
        if (got <= 0) return false;
        input.end += got;
    }
    return true;
}

} // namespace

const unsigned char* pictureBytes(PictureInput& input, int32_t count) {
    if (count < 0 || count > PICTURE_PIECE) return nullptr;
    if (input.end - input.position < count && !fillBuffer(input, count)) return nullptr;
    const unsigned char* bytes = (input.bytes ? input.bytes : input.buffer) + input.position;
    input.position += count;
    return bytes;
}
