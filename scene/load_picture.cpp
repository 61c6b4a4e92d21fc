// Pictures onto the surface: an image or the work page as the reader's target.
#include "scene/load_picture.h"
#include "files/picture_files.h"
#include "picture/picture.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"

static_assert(PICTURE_OK == STATUS_OK && PICTURE_NO_TARGET == STATUS_NO_TARGET &&
              PICTURE_NO_FILE == STATUS_NO_FILE && PICTURE_BAD == STATUS_BAD_PICTURE &&
              PICTURE_NO_MEMORY == STATUS_NO_MEMORY);

namespace {

uint32_t* rowOfImage(void* owner, int32_t y, bool whole) {
    return imageRow(static_cast<Image*>(owner), y, whole);
}

// A picture named in the scene's files, or bytes already at hand.
struct PictureFrom {
    const char* fileName;
    PictureInput* input; // when not null, read instead of the file
};

PictureResult readFrom(const PictureFrom& from, PictureTarget target) {
    return from.input ? readPicture(*from.input, target) : readPictureFile(from.fileName, target);
}

PictureResult readImage(const PictureFrom& from, Image* image) {
    // An image without its row table has nothing to read into.
    return readFrom(from, PictureTarget{nullptr, image->width, image->height, image->width,
                                        image->rows ? rowOfImage : nullptr, image});
}

int32_t load(const PictureFrom& from, Image* image, PictureResult* outcome) {
    PictureResult result{STATUS_NO_TARGET, false, "no pages open"};
    // Held-back drawing reads the image's own pixels: it is done before they change.
    if (image && pagesOpen()) imageChanged(image);
    if (pagesOpen()) {
        result = image ? readImage(from, image)
                       : readFrom(from, PictureTarget{pagePixels(workPage()), pageWidth(),
                                                      pageHeight(), pageWidth(), nullptr, nullptr});
    }
    // A visible page that was written must be shown again.
    if (result.written && !image) pageWritten();
    if (outcome) *outcome = result;
    return result.status;
}

} // namespace

PictureResult readImagePicture(const char* fileName, Image* image) {
    return readImage(PictureFrom{fileName, nullptr}, image);
}

PictureResult readImagePicture(PictureInput& input, Image* image) {
    return readImage(PictureFrom{nullptr, &input}, image);
}

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome) {
    return load(PictureFrom{fileName, nullptr}, image, outcome);
}

int32_t loadPicture(PictureInput& input, Image* image, PictureResult* outcome) {
    return load(PictureFrom{nullptr, &input}, image, outcome);
}
