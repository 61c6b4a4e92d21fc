// Opens any bytes as an archive within a small budget and, when it opens, loads its scene
// through the viewer's path: the scene file, then each cel's picture from the held entries.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "archive/archive_files.h"
#include "files/picture_files.h"
#include "files/scene_files.h"
#include "fuzz/scene_check.h"
#include "picture/picture.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/pages.h"
#include "scene/cel_image.h"
#include "scene/needed_files.h"

namespace fuzzcheck {

// Small enough that every input's expansion stays quick, large enough for real scenes.
constexpr size_t ARCHIVE_BUDGET = 8u << 20;
constexpr size_t IMAGE_BUDGET = 32u << 20;

inline Scene archiveScene;
inline HeldArchive fuzzArchive;

// Whether a picture fits the images' budget beside its held bytes: one that does not refuses
// the archive and ends the viewer, by design.
inline bool fitsTheBudget(const std::string& name) {
    std::string path = lookUpSceneFile(name.c_str());
    SceneFile file = openSceneFile(path.c_str());
    int64_t bytes = file.error == 0 ? file.size : 0;
    closeSceneFile(file);
    return budgetRefusal(name, 0, pictureSizeOfFile(path.c_str()), bytes).empty();
}

// Pictures as the viewer reads them, except that a missing one, or one past the budget, is
// passed over instead of stopping. Each is read before the next is queued, so none is
// planned before it.
inline void loadArchivedCel(Scene& scene, int32_t cel, const std::string& baseName) {
    std::string name = baseName + ".bmp";
    if (fileExists(name) && fitsTheBudget(name)) loadCelImage(scene, cel, baseName);
}
inline void passTrack(int32_t, const std::string& name) {
    (void)fileExists(name);
}

// Null when the opening behaved, else what went wrong.
inline const char* checkArchive(const uint8_t* data, size_t size) {
    if (!pagesOpen()) openPages(640, 480, 2);
    // Run-length pictures may ask for far more pixels than their bytes: images stay small.
    setImageMemoryBudget(IMAGE_BUDGET);
    closeArchive(fuzzArchive);
    ArchiveOutcome outcome = openArchiveBytes(fuzzArchive, data, size, ARCHIVE_BUDGET);
    size_t length = strnlen(outcome.reason, sizeof outcome.reason);
    if (length == sizeof outcome.reason) return "the reason is not a terminated string";
    if (outcome.opened != (length == 0)) return "a refusal without a reason, or the reverse";
    if (std::memchr(outcome.reason, '\n', length)) return "the reason is not one line";
    if (!outcome.opened)
        return archiveHeldBytes(fuzzArchive) == 0 ? nullptr : "a refusal holds memory";
    if (archiveHeldBytes(fuzzArchive) > ARCHIVE_BUDGET)
        return "the archive holds more than its budget";
    for (int32_t k = 0; k < archiveEntryCount(fuzzArchive); ++k) {
        std::string name = archiveEntryName(fuzzArchive, k);
        if (name.empty() || name[0] == '/' || ("/" + name + "/").find("/../") != std::string::npos)
            return "an entry's name reaches outside the archive";
    }
    useSceneFiles(&fuzzArchive.files);
    std::string bytes;
    if (!readWholeSceneFile(lookUpSceneFile(SCENE_FILE_NAME).c_str(), bytes))
        return "the scene file found is not held";
    SceneOutcome model;
    // Past 256 cel lines the index check ends the process, by design (see checkScene).
    if (modelScene(bytes, model)) {
        archiveScene = Scene{};
        loadScene(archiveScene, SceneReceivers{loadArchivedCel, passTrack});
        finishCelImages(archiveScene);
        for (int32_t i = 1; i <= archiveScene.celCount; ++i)
            if (Image* image = celRecord(archiveScene, i).image) freeImage(image);
    }
    useSceneFiles(nullptr);
    closeArchive(fuzzArchive);
    return nullptr;
}

} // namespace fuzzcheck
