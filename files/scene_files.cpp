// The scene's files: the chosen implementation, and what every implementation shares.
#include "files/scene_files.h"

namespace {

// Held by address, not copied: the record must live while it is chosen and while a file opened
// through it is open.
const SceneFiles* chosen; // null: the build's own

const SceneFiles& files() {
    return chosen ? *chosen : buildSceneFiles();
}

} // namespace

void useSceneFiles(const SceneFiles* files) {
    chosen = files;
}

std::string lookUpSceneFile(const char* composedName) {
    return files().lookUp(files().context, composedName);
}

bool sceneFilesAreFar() {
    return files().expect != nullptr;
}

void expectSceneFile(const char* composedName) {
    if (files().expect) files().expect(files().context, composedName);
}

// Without a refused function this gives false and leaves line as it was.
bool sceneFilesRefused(std::string& line) {
    return files().refused && files().refused(files().context, line);
}

bool listSceneFolder(const char* folder, void (*each)(void* owner, const char* name), void* owner) {
    return files().list(files().context, folder, each, owner);
}

SceneFile openSceneFile(const char* path) {
    return openSceneFileWith(files(), path);
}

SceneFile openSceneFileWith(const SceneFiles& files, const char* path) {
    SceneFile file = files.open(files.context, path);
    // Set even after a failed opening; there error keeps reads and the close away from the
    // implementation.
    file.files = &files;
    return file;
}

int32_t readSceneFile(SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    if (file.error != 0 || !file.files || count <= 0) return 0;
    return file.files->read(file.files->context, file, offset, out, count);
}

void closeSceneFile(SceneFile& file) {
    if (file.error == 0 && file.files) file.files->close(file.files->context, file);
    // Marks the file as closed: a second close does nothing and a later read gives 0, so the old
    // handle is not used again.
    file.error = FILE_NOT_REGULAR;
}

bool readAllOfSceneFile(SceneFile& file, unsigned char* out) {
    for (int64_t done = 0; done < file.size;) {
        int64_t left = file.size - done;
        // A request's count has 32 bits, so each is capped at 1 GiB: 2.5 GiB goes as 1, 1 and 0.5
        // when every read is filled.
        int32_t got =
            readSceneFile(file, done, out + done, int32_t(left < (1 << 30) ? left : (1 << 30)));
        // Without this stop, a read that gives 0 would be repeated forever.
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

bool readWholeSceneFile(const char* path, std::string& bytes) {
    SceneFile file = openSceneFile(path);
    if (file.error != 0) return false;
    // A failed opening has left bytes untouched; a failed read leaves it at full size, only partly
    // read.
    bytes.assign(size_t(file.size), '\0');
    bool whole = readAllOfSceneFile(file, reinterpret_cast<unsigned char*>(bytes.data()));
    closeSceneFile(file);
    return whole;
}

void forgetFolderListings() {
    files().forget(files().context);
}

int32_t folderListingCount() {
    return files().listings(files().context);
}
