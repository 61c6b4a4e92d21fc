// Pictures read from the scene's files: an open file as a stream of the reader's input.
#include "files/picture_files.h"

#include <cstring>

#include "files/scene_files.h"
#include "picture/reason.h"
#include "picture/target_row.h"

namespace {

int32_t readFile(void* owner, int64_t offset, unsigned char* out, int32_t count) {
    return readSceneFile(*static_cast<SceneFile*>(owner), offset, out, count);
}

} // namespace

PictureResult readPictureFile(const char* fileName, PictureTarget target) {
    PictureResult result{PICTURE_OK, false, ""};
    if (!hasTarget(target, result)) return result;
    if (!fileName) {
        setPictureReason(result, PICTURE_NO_FILE, "no file name");
        return result;
    }
    SceneFile file = openSceneFile(fileName);
    if (file.error == FILE_NOT_REGULAR) {
        setPictureReason(result, PICTURE_NO_FILE, "not a regular file");
    } else if (file.error != 0) {
        setPictureReason(result, PICTURE_NO_FILE, "cannot open (%s)", std::strerror(file.error));
    } else {
        // The blocks are read into this thread's stack: a buffer from the heap for every
        // picture makes each worker's allocator grow and trim its arena, which contends for
        // the process's memory map with the image rows being made.
        unsigned char buffer[PICTURE_BUFFER_BYTES];
        PictureInput input = pictureFromStream(file.size, readFile, &file);
        input.buffer = buffer;
        result = readPicture(input, target);
    }
    closeSceneFile(file);
    return result;
}

PictureSize pictureSizeOfFile(const char* fileName) {
    SceneFile file = fileName ? openSceneFile(fileName) : SceneFile{FILE_NOT_REGULAR, 0, -1, 0};
    // A file that does not open reads as no bytes: both sizes 0.
    PictureInput input = pictureFromStream(file.size, file.error == 0 ? readFile : nullptr, &file);
    PictureSize size = pictureSize(input);
    closeSceneFile(file);
    return size;
}
