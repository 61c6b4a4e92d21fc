// Cel image loading: existence test, header sizes, createImage, then the picture reader.
#include "scene/cel_image.h"

#include "picture/picture.h"
#include "platform/surface.h"
#include "scene/files.h"
#include "scene/paths.h"

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName) {
    loadCelImage(scene, cel, baseName, nullptr);
}

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName, PictureResult* outcome) {
    std::string name = baseName + ".bmp";
    if (!fileExists(name)) notFoundStop(name);
    // Looked up once for both readings: a case-insensitive lookup lists folders.
    std::string path = platformPath(name.c_str());
    PictureSize sizes = pictureSize(path.c_str());
    CelRecord& record = celRecord(scene, cel);
    record.width = sizes.width;
    record.height = sizes.height;
    record.image = createImage(record.width, record.height);
    loadPicture(path.c_str(), record.image, outcome);
}
