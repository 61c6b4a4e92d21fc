// Pictures read from a named file: the file as a stream of the reader's input.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "picture/native_file.h"
#include "picture/picture.h"
#include "picture/reason.h"
#include "picture/target_row.h"

namespace {

struct OpenFile {
    std::FILE* file;
    int64_t at; // where the file stands, so that reading on needs no seek
};

int32_t readFile(void* owner, int64_t offset, unsigned char* out, int32_t count) {
    OpenFile& open = *static_cast<OpenFile*>(owner);
    if (offset != open.at && !seekFile(open.file, offset)) return 0;
    size_t got = std::fread(out, 1, size_t(count), open.file);
    open.at = offset + int64_t(got);
    return int32_t(got);
}

} // namespace

PictureResult readPicture(const char* fileName, PictureTarget target) {
    PictureResult result{PICTURE_OK, false, ""};
    if (!hasTarget(target, result)) return result;
    if (!fileName) {
        setPictureReason(result, PICTURE_NO_FILE, "no file name");
        return result;
    }
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) {
        setPictureReason(result, PICTURE_NO_FILE, "cannot open (%s)", std::strerror(errno));
        return result;
    }
    int64_t size = regularFileSize(fileno(file));
    if (size < 0) {
        setPictureReason(result, PICTURE_NO_FILE, "not a regular file");
    } else {
        // The input's buffer serves every read; a second one in the C library would only copy.
        std::setvbuf(file, nullptr, _IONBF, 0);
        OpenFile open{file, 0};
        PictureInput input = pictureFromStream(size, readFile, &open);
        result = readPicture(input, target);
    }
    std::fclose(file);
    return result;
}

PictureSize pictureSize(const char* fileName) {
    std::FILE* file = fileName ? std::fopen(fileName, "rb") : nullptr;
    OpenFile open{file, 0};
    // An unreadable file reads as no bytes: both sizes 0.
    PictureInput input = pictureFromStream(0, file ? readFile : nullptr, &open);
    PictureSize size = pictureSize(input);
    if (file) std::fclose(file);
    return size;
}
