// The scene's files: the chosen implementation, and what every implementation shares.
#include "files/scene_files.h"

namespace {

const SceneFiles* chosen; // null: the build's own

const SceneFiles& files() {
    return chosen ? *chosen : buildSceneFiles();
}

} // namespace

void useSceneFiles(const SceneFiles* files) {
    chosen = files;
}

std::string lookUpSceneFile(const char* composedName) {
    return files().lookUp(composedName);
}

bool sceneFilesAreFar() {
    return files().expect != nullptr;
}

void expectSceneFile(const char* composedName) {
    if (files().expect) files().expect(composedName);
}

bool listSceneFolder(const char* folder, void (*each)(void* owner, const char* name), void* owner) {
    return files().list(folder, each, owner);
}

SceneFile openSceneFile(const char* path) {
    return files().open(path);
}

int32_t readSceneFile(SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    return file.error == 0 && count > 0 ? files().read(file, offset, out, count) : 0;
}

void closeSceneFile(SceneFile& file) {
    if (file.error == 0) files().close(file);
    file.error = FILE_NOT_REGULAR;
}

bool readWholeSceneFile(const char* path, std::string& bytes) {
    SceneFile file = openSceneFile(path);
    if (file.error != 0) return false;
    bytes.assign(size_t(file.size), '\0');
    int64_t done = 0;
    while (done < file.size) {
        int64_t left = file.size - done;
        int32_t got =
            readSceneFile(file, done, reinterpret_cast<unsigned char*>(bytes.data()) + done,
                          int32_t(left < (1 << 30) ? left : (1 << 30)));
        if (got <= 0) break;
        done += got;
    }
    closeSceneFile(file);
    return done == file.size;
}

void forgetFolderListings() {
    files().forget();
}

int32_t folderListingCount() {
    return files().listings();
}
