// Feeds bytes to the picture reader from memory the two ways the program reads: as a cel's
// picture, through the cel loader and its decode pool into an image of the size its header
// gives, and with no image, onto the work page.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/memory_scene.h"
#include "picture/picture.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "scene/cel_image.h"
#include "scene/load_picture.h"

namespace fuzzcheck {

// Images larger than this are left to the page case: a header may ask for 2 GB, which the
// surface allows but a fuzzing run cannot afford on every input.
constexpr int64_t MAX_CHECKED_PIXELS = int64_t(1) << 22;

// Null when both reads behaved, else what went wrong. Crashes and sanitizer reports are
// the other failures that this is run to find.
inline const char* checkPicture(const uint8_t* data, size_t size) {
    if (!pagesOpen()) openPages(640, 480, 2);
    PictureInput input = pictureFromBytes(data, int64_t(size));
    // The cel loader itself: an image of the size the header gives, read by a worker of the
    // decode pool and prepared.
    PictureSize sizes = pictureSize(input);
    if (std::llabs(sizes.width) * std::llabs(sizes.height) <= MAX_CHECKED_PIXELS) {
        static Scene scene;
        holdFile("p.bmp", data, size);
        loadCelImage(scene, 1, "p");
        if (Image* image = celRecord(scene, 1).image) freeImage(image);
        useSceneFiles(nullptr);
    }
    PictureResult result{};
    int32_t status = loadPicture(input, nullptr, &result);
    if (status != STATUS_OK && status != STATUS_BAD_PICTURE)
        return "loadPicture on a picture's bytes gave a status other than 0 or 3";
    size_t length = strnlen(result.reason, sizeof result.reason);
    if (length == sizeof result.reason) return "the reason is not a terminated string";
    if ((status == STATUS_OK) != (length == 0))
        return "a refusal without a reason, or a reason for a picture read in full";
    return nullptr;
}

} // namespace fuzzcheck
