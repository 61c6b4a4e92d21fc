// The scene's files in a folder on Windows, whose file system reads "\" and ignores case. Every
// name goes to it in UTF-16, through the wide-character calls, whatever the system's code page;
// the lookup is the posix folder's, so that a name found only by ignoring case is told.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "files/name_match.h"
#include "files/scene_files.h"
#include "names/names.h"

namespace {

// A UTF-8 path in UTF-16; false when it is not UTF-8.
bool wide(const std::string& utf8, std::wstring& out) {
    out.clear();
    if (utf8.empty()) return true;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                                     nullptr, 0);
    if (length <= 0) return false;
    out.resize(size_t(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()),
                               out.data(), length) == length;
}

std::string narrow(const wchar_t* text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string out(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(size_t(length - 1));
    return out;
}

// The entry of folder that Windows opens for component, as the folder spells it; empty when
// there is none. A component with a wildcard of FindFirstFileW names no entry: it would
// match others.
std::string spellingOnDisk(void*, const std::string& folder, const std::string& component) {
    std::wstring path;
    if (component.find_first_of("*?<>\"") != std::string::npos ||
        !wide(folder + "/" + component, path))
        return {};
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    FindClose(search);
    return narrow(found.cFileName);
}

// Whether path names a file or folder spelt exactly so. Windows itself finds a name without
// regard to case; the lookup asks for the spelling, so that a name found only by ignoring
// case is told as the posix lookup tells it (the checker warns of it, and a web server would
// not find it). A drive ("C:") and "." or ".." are taken as written.
bool existsAsSpelt(void*, const std::string& path) {
    std::wstring name;
    if (!wide(path, name) || GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    std::string folder = path.starts_with("/") ? "/" : ".", component;
    size_t start = 0;
    bool first = true;
    while (nextComponent(path, start, component)) {
        bool asWritten = component.empty() || component == "." || component == ".." ||
                         (first && component.ends_with(":"));
        if (!asWritten && spellingOnDisk(nullptr, folder, component) != component) return false;
        folder = (first && folder == ".") ? component : folder + "/" + component;
        first = false;
    }
    return true;
}

const NamePlace DISK = {existsAsSpelt, spellingOnDisk, nullptr};

// The name as the posix lookup gives it, so that the checker says the same on both systems:
// the scene encoding's separators as "/", its bytes or UTF-8 form, else each part in the
// spelling of the entry Windows opens for it. A name found nowhere is kept translated; the
// open then fails as for a missing file.
std::string lookUp(void*, const char* composedName) {
    return lookUpName(composedName, DISK);
}

// Names are given in UTF-8, as the lookup gives paths.
bool listFolder(void*, const char* folder, void (*each)(void* owner, const char* name),
                void* owner) {
    std::wstring pattern;
    if (!wide(std::string(folder) + "\\*", pattern)) return false;
    struct _wfinddata64_t entry {};
    intptr_t search = _wfindfirst64(pattern.c_str(), &entry);
    if (search == -1) return false;
    do
        each(owner, narrow(entry.name).c_str());
    while (_wfindnext64(search, &entry) == 0);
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
SceneFile openFile(void*, const char* path) {
    std::wstring name;
    if (!wide(path, name)) return SceneFile{ENOENT, 0, -1, 0};
    int descriptor = _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) return SceneFile{errno, 0, -1, 0};
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        _close(descriptor);
        return SceneFile{FILE_NOT_REGULAR, 0, -1, 0};
    }
    return SceneFile{0, int64_t(info.st_size), descriptor, fileNumber(descriptor)};
}

int32_t readFile(void*, SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    if (_lseeki64(int(file.handle), offset, SEEK_SET) != offset) return 0;
    int got = _read(int(file.handle), out, unsigned(count));
    return got > 0 ? got : 0;
}

void closeFile(void*, SceneFile& file) {
    _close(int(file.handle));
}

// Nothing is kept for the lookup, and no folder is ever listed for it.
void keepNothing(void*) {}
int32_t noListings(void*) {
    return 0;
}

const SceneFiles WINDOWS_FOLDER = {lookUp,    listFolder,  openFile,  readFile,
                                   closeFile, keepNothing, noListings};

} // namespace

const SceneFiles& buildSceneFiles() {
    return WINDOWS_FOLDER;
}
