// Reasons for the reader's refusals and early ends, written into the reading's result.
#pragma once
#include <cstdint>

#include "picture/picture.h"

void setPictureReason(PictureResult& result, int32_t status, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Called wherever the reader cannot go on (no target, no file, a cut row): the status and the
// reason, printf-style, cut to fit the result.

void pictureCutShort(PictureResult& result, int64_t storedRows, int64_t height);
// Called when the file ends inside the pixel data: status 3, and how many of the picture's
// height rows were stored in full before the end, in the file's order (bottom-up pictures
// lose their top rows).

bool refusePicture(PictureResult& result, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Called by the header checks for a file that is not an accepted picture: status 3 and the
// reason; gives false, so that a check can return it.
