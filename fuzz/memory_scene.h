// The scene's files for a fuzzing run: one file held in memory (the scene file, or a cel's
// picture), and nothing else.
#pragma once
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/scene_files.h"
#include "scene/scene_file.h"

namespace fuzzcheck {

inline const char* heldName = SCENE_FILE_NAME;
inline const uint8_t* sceneBytes;
inline size_t sceneSize;

inline std::string asComposed(void*, const char* composedName) {
    return composedName;
}
inline bool listNothing(void*, const char*, void (*)(void*, const char*), void*) {
    return false;
}
inline SceneFile openHeld(void*, const char* path) {
    if (std::strcmp(path, heldName) != 0) return SceneFile{ENOENT, 0, -1, 0};
    return SceneFile{0, int64_t(sceneSize), 0, 1};
}
inline int32_t readHeld(void*, SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    int32_t got = int32_t(std::max<int64_t>(0, std::min<int64_t>(count, file.size - offset)));
    if (got > 0) std::memcpy(out, sceneBytes + offset, size_t(got));
    return got;
}
inline void closeHeld(void*, SceneFile&) {}
inline void forgetNothing(void*) {}
inline int32_t noListings(void*) {
    return 0;
}

inline const SceneFiles HELD_SCENE = {asComposed, listNothing,   openHeld,  readHeld,
                                      closeHeld,  forgetNothing, noListings};

// Makes bytes the one file of that name that the scene's files hold, with no folder involved.
inline void holdFile(const char* name, const uint8_t* data, size_t size) {
    heldName = name;
    sceneBytes = data;
    sceneSize = size;
    useSceneFiles(&HELD_SCENE);
}

// Makes bytes the scene file that the next loadScene reads.
inline void holdScene(const uint8_t* data, size_t size) {
    holdFile(SCENE_FILE_NAME, data, size);
}

} // namespace fuzzcheck
