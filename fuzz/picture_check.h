// Feeds bytes to the picture reader the two ways the program does: as a cel's picture, into
// an image of the size its header gives, and with no image, onto the work page.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/scratch.h"
#include "platform/surface.h"
#include "scene/cel_image.h"

namespace fuzzcheck {

// Images larger than this are left to the page case: a header may ask for 2 GB, which the
// surface allows but a fuzzing run cannot afford on every input.
constexpr int64_t MAX_CHECKED_PIXELS = int64_t(1) << 22;

inline int64_t littleEndianAt(const uint8_t* data, size_t size, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | (at + k < size ? data[at + k] : 0);
    return bytes == 4 ? int64_t(int32_t(v)) : int64_t(v);
}

// Whether any reading of the header sizes (32-bit, or the core header's 16-bit) is too big.
inline bool headerAsksTooMuch(const uint8_t* data, size_t size) {
    int64_t w32 = littleEndianAt(data, size, 18, 4), h32 = littleEndianAt(data, size, 22, 4);
    int64_t w16 = littleEndianAt(data, size, 18, 2), h16 = littleEndianAt(data, size, 20, 2);
    return std::llabs(w32) * std::llabs(h32) > MAX_CHECKED_PIXELS || w16 * h16 > MAX_CHECKED_PIXELS;
}

// Cel images belong to the program until it ends; here each run gives its one back. The
// opaque runs are only built by drawing, which never happens here.
inline void releaseImage(Image* image) {
    if (!image) return;
    std::free(image->pixels);
    delete image;
}

// Null when both reads behaved, else what went wrong. Crashes and sanitizer reports are
// the other failures that this is run to find.
inline const char* checkPicture(const uint8_t* data, size_t size) {
    static Scene scene;
    if (!pagesOpen()) openPages(640, 480, 2);
    const std::string base = scratchDir() + "/picture";
    writeScratchFile(base + ".bmp", data, size);

    if (!headerAsksTooMuch(data, size)) {
        loadCelImage(scene, 1, base);
        releaseImage(celRecord(scene, 1).image);
        celRecord(scene, 1) = CelRecord{};
    }
    int32_t status = loadPicture((base + ".bmp").c_str(), nullptr);
    if (status != STATUS_OK && status != STATUS_BAD_PICTURE)
        return "loadPicture on an existing file gave a status other than 0 or 3";
    return nullptr;
}

} // namespace fuzzcheck
