// Pictures onto the surface: an image or the work page as the reader's target.
#include "picture/picture.h"
#include "platform/surface.h"

static_assert(PICTURE_OK == STATUS_OK && PICTURE_NO_TARGET == STATUS_NO_TARGET &&
              PICTURE_NO_FILE == STATUS_NO_FILE && PICTURE_BAD == STATUS_BAD_PICTURE &&
              PICTURE_NO_MEMORY == STATUS_NO_MEMORY);

namespace {

uint32_t* rowOfImage(void* owner, int32_t y, bool whole) {
    return imageRow(static_cast<Image*>(owner), y, whole);
}

} // namespace

PictureResult readImagePicture(const char* fileName, Image* image) {
    // An image without its row table has nothing to read into.
    return readPicture(fileName, PictureTarget{nullptr, image->width, image->height, image->width,
                                               image->rows ? rowOfImage : nullptr, image});
}

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome) {
    PictureResult result{STATUS_NO_TARGET, false, "no pages open"};
    // Held-back drawing reads the image's own pixels: it is done before they change.
    if (image && pagesOpen()) imageChanged(image);
    if (pagesOpen()) {
        result = image ? readImagePicture(fileName, image)
                       : readPicture(fileName,
                                     PictureTarget{pagePixels(workPage()), pageWidth(),
                                                   pageHeight(), pageWidth(), nullptr, nullptr});
    }
    // A visible page that was written must be shown again.
    if (result.written && !image) pageWritten();
    if (outcome) *outcome = result;
    return result.status;
}
