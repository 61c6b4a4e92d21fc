// Buffered reading of the one picture file that the BMP reader has open.
#include "picture/bmp_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "picture/native_file.h"
#include "picture/reason.h"

namespace {

// The file is read in big blocks into one fixed buffer, so rows and run codes never cost a
// call into the C library each; twice a piece leaves room to keep a partial piece in front.
constexpr int32_t BUFFER_BYTES = 2 * PICTURE_PIECE;

struct PictureFile {
    std::FILE* file;
    int64_t size;
    int64_t bufferStart; // file offset of buffer[0]; the file stands at bufferStart + end
    int32_t position;
    int32_t end;
    unsigned char buffer[BUFFER_BYTES];
};

thread_local PictureFile picture; // pictures may be read on several threads at once

} // namespace

bool openPictureFile(const char* fileName, PictureResult& result) {
    closePictureFile();
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) {
        setPictureReason(result, PICTURE_NO_FILE, "cannot open (%s)", std::strerror(errno));
        return false;
    }
    int64_t size = regularFileSize(fileno(file));
    if (size < 0) {
        std::fclose(file);
        setPictureReason(result, PICTURE_NO_FILE, "not a regular file");
        return false;
    }
    // Our own buffer serves every read; a second one in the C library would only copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    picture.file = file;
    picture.size = size;
    picture.bufferStart = 0;
    picture.position = picture.end = 0;
    return true;
}

void closePictureFile() {
    if (picture.file) std::fclose(picture.file);
    picture.file = nullptr;
}

int64_t pictureFileSize() {
    return picture.size;
}

void seekPicture(int64_t offset) {
    if (offset >= picture.bufferStart && offset <= picture.bufferStart + picture.end) {
        picture.position = int32_t(offset - picture.bufferStart);
        return;
    }
    // Beyond the end of the file nothing can be read; leave the file where it is.
    if (offset < 0 || offset > picture.size || !seekFile(picture.file, offset)) {
        picture.bufferStart = picture.size + 1;
        picture.position = picture.end = 0;
        return;
    }
    picture.bufferStart = offset;
    picture.position = picture.end = 0;
}

const unsigned char* pictureBytes(int32_t count) {
    if (count < 0 || count > PICTURE_PIECE || !picture.file) return nullptr;
    if (picture.end - picture.position < count) {
        if (picture.bufferStart > picture.size) return nullptr;
        int32_t kept = picture.end - picture.position;
        std::memmove(picture.buffer, picture.buffer + picture.position, size_t(kept));
        picture.bufferStart += picture.position;
        picture.position = 0;
        picture.end = kept;
        while (picture.end < count) {
            size_t got = std::fread(picture.buffer + picture.end, 1,
                                    size_t(BUFFER_BYTES - picture.end), picture.file);
            if (got == 0) return nullptr;
            picture.end += int32_t(got);
        }
    }
    const unsigned char* bytes = picture.buffer + picture.position;
    picture.position += count;
    return bytes;
}
