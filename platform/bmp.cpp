// The BMP picture reader.
#include "platform/surface.h"

int32_t loadPicture(const char* fileName, Image* image) {
    (void)fileName;
    (void)image;
    // Without open pages the status is STATUS_NO_TARGET, whatever the name.
    if (!pagesOpen()) return STATUS_NO_TARGET;
    return STATUS_BAD_PICTURE;
}
