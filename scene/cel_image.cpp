// Cel image loading: existence test, header sizes, createImage, then the picture reader.
#include "scene/cel_image.h"

#include <cstdio>

#include "scene/paths.h"
#include "platform/surface.h"
#include "scene/files.h"

namespace {

struct HeaderSizes {
    int32_t width;
    int32_t height;
};

int32_t littleEndian(const unsigned char* p, int32_t bytes) {
    uint32_t v = 0;
    for (int32_t k = bytes - 1; k >= 0; --k) v = (v << 8) | p[k];
    return static_cast<int32_t>(v);
}

// Width and height from bytes 18 to 25; bytes beyond a short file read as 0.
HeaderSizes readHeaderSizes(const std::string& path) {
    unsigned char header[26] = {};
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        size_t got = std::fread(header, 1, sizeof header, f);
        (void)got;
        std::fclose(f);
    }
    HeaderSizes sizes{littleEndian(header + 18, 4), littleEndian(header + 22, 4)};
    // The oldest pictures, with a 12-byte header, keep 16-bit sizes at 18 and 20.
    if (littleEndian(header + 14, 4) == 12) {
        sizes.width = littleEndian(header + 18, 2);
        sizes.height = littleEndian(header + 20, 2);
    }
    // A picture stored top row first has a negative height; its real height is the same
    // picture's, and the reader fills the image top row first.
    if (sizes.height < 0 && sizes.height != INT32_MIN) sizes.height = -sizes.height;
    return sizes;
}

} // namespace

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName) {
    std::string name = baseName + ".bmp";
    if (!fileExists(name)) notFoundStop(name);
    // Looked up once for both readings: a case-insensitive lookup lists folders.
    std::string path = platformPath(name.c_str());
    HeaderSizes sizes = readHeaderSizes(path);
    CelRecord& record = celRecord(scene, cel);
    record.width = sizes.width;
    record.height = sizes.height;
    record.image = createImage(record.width, record.height);
    loadPicture(path.c_str(), record.image);
}
