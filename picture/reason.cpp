// Reasons for the reader's refusals and early ends, written into the reading's result.
#include "picture/reason.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Each caller starts and ends its own argument list, since vsnprintf uses it up. The size limit
// makes a long reason end early, still with its closing zero.
void setReason(PictureResult& result, int32_t status, const char* format, va_list arguments) {
    result.status = status;
    std::vsnprintf(result.reason, sizeof result.reason, format, arguments);
}

} // namespace

void setPictureReason(PictureResult& result, int32_t status, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    setReason(result, status, format, arguments);
    va_end(arguments);
}

void pictureCutShort(PictureResult& result, int64_t storedRows, int64_t height) {
    // The casts match %lld on platforms where int64_t is a long.
    setPictureReason(result, PICTURE_BAD, "cut short after %lld of %lld stored rows",
                     static_cast<long long>(storedRows), static_cast<long long>(height));
}

bool refusePicture(PictureResult& result, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    setReason(result, PICTURE_BAD, format, arguments);
    va_end(arguments);
    // Lets a check write `return refusePicture(...)`, storing status and reason on the way.
    return false;
}
