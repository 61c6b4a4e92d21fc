// Pictures onto the surface: an image or the work page as the reader's target.
#include "picture/picture.h"
#include "platform/surface.h"

static_assert(PICTURE_OK == STATUS_OK && PICTURE_NO_TARGET == STATUS_NO_TARGET &&
              PICTURE_NO_FILE == STATUS_NO_FILE && PICTURE_BAD == STATUS_BAD_PICTURE);

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome) {
    PictureResult result{STATUS_NO_TARGET, false, "no pages open"};
    if (pagesOpen()) {
        PictureTarget target =
            image ? PictureTarget{image->pixels, image->width, image->height, image->width}
                  : PictureTarget{pagePixels(workPage()), pageWidth(), pageHeight(), pageWidth()};
        result = readPicture(fileName, target);
    }
    // Drawing keeps prepared runs of the image, and a visible page must be shown again.
    if (result.written) {
        if (image)
            imageChanged(image);
        else
            pageWritten();
    }
    if (outcome) *outcome = result;
    return result.status;
}
