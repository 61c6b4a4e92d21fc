// The scene's files in a folder on Windows, whose file system reads "\" and ignores case.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/files/scene_files.h"

namespace {

// Windows reads "\" as a separator and ignores case itself: the name is used as written.
std::string asWritten(const char* composedName) {
    return composedName;
}

bool listFolder(const char* folder, void (*each)(void* owner, const char* name), void* owner) {
    struct __finddata64_t entry {};
    intptr_t search = _findfirst64((std::string(folder) + "\\*").c_str(), &entry);
    if (search == -1) return false;
    do
        each(owner, entry.name);
    while (_findnext64(search, &entry) == 0);
    _findclose(search);
    return true;
}

// The file's number on its volume, so that two names of one file are known as one: the C
// library's stat gives every file the number 0 here. 0 when Windows has none either.
uint64_t fileNumber(int descriptor) {
    BY_HANDLE_FILE_INFORMATION info{};
    auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return 0;
    uint64_t index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return index ^ (uint64_t(info.dwVolumeSerialNumber) * 0x9E3779B97F4A7C15u);
}

// Windows' plain stat and seek hold sizes and offsets in 32 bits; opening never blocks there.
SceneFile openFile(const char* path) {
    int descriptor = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) return SceneFile{errno, 0, -1, 0};
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        _close(descriptor);
        return SceneFile{FILE_NOT_REGULAR, 0, -1, 0};
    }
    return SceneFile{0, int64_t(info.st_size), descriptor, fileNumber(descriptor)};
}

int32_t readFile(SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    if (_lseeki64(int(file.handle), offset, SEEK_SET) != offset) return 0;
    int got = _read(int(file.handle), out, unsigned(count));
    return got > 0 ? got : 0;
}

void closeFile(SceneFile& file) {
    _close(int(file.handle));
}

// Nothing is kept for the lookup, and no folder is ever listed for it.
void keepNothing() {}
int32_t noListings() {
    return 0;
}

const SceneFiles WINDOWS_FOLDER = {asWritten, listFolder,  openFile,  readFile,
                                   closeFile, keepNothing, noListings};

} // namespace

const SceneFiles& buildSceneFiles() {
    return WINDOWS_FOLDER;
}
