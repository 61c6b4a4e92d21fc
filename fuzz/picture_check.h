// Feeds bytes to the picture reader the two ways the program does: as a cel's picture, into
// an image of the size its header gives, and with no image, onto the work page.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/scratch.h"
#include "picture/picture.h"
#include "platform/surface.h"
#include "scene/cel_image.h"

namespace fuzzcheck {

// Images larger than this are left to the page case: a header may ask for 2 GB, which the
// surface allows but a fuzzing run cannot afford on every input.
constexpr int64_t MAX_CHECKED_PIXELS = int64_t(1) << 22;

// Whether the image that cel image loading would make for the file is too big.
inline bool headerAsksTooMuch(const std::string& fileName) {
    PictureSize size = pictureSize(fileName.c_str());
    return std::llabs(size.width) * std::llabs(size.height) > MAX_CHECKED_PIXELS;
}

// Null when both reads behaved, else what went wrong. Crashes and sanitizer reports are
// the other failures that this is run to find.
inline const char* checkPicture(const uint8_t* data, size_t size) {
    static Scene scene;
    if (!pagesOpen()) openPages(640, 480, 2);
    const std::string base = scratchDir() + "/picture";
    writeScratchFile(base + ".bmp", data, size);

    if (!headerAsksTooMuch(base + ".bmp")) {
        loadCelImage(scene, 1, base);
        // Cel images belong to the program until it ends; here each run gives its one back.
        freeImage(celRecord(scene, 1).image);
        celRecord(scene, 1) = CelRecord{};
    }
    PictureResult result{};
    int32_t status = loadPicture((base + ".bmp").c_str(), nullptr, &result);
    if (status != STATUS_OK && status != STATUS_BAD_PICTURE)
        return "loadPicture on an existing file gave a status other than 0 or 3";
    size_t length = strnlen(result.reason, sizeof result.reason);
    if (length == sizeof result.reason) return "the reason is not a terminated string";
    if ((status == STATUS_OK) != (length == 0))
        return "a refusal without a reason, or a reason for a picture read in full";
    return nullptr;
}

} // namespace fuzzcheck
