// The working directory's own name as UTF-8 text, whatever bytes the system gives for it.
#include "platform/system/scene_folder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "names/utf8.h"
#include "platform/system/utf8_path.h"

namespace {

constexpr char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

// A title bar shows UTF-8 only: every other byte becomes U+FFFD, and nothing is cut inside
// a character.
void copyAsText(const std::string& bytes, char* name, size_t size) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 0, out = 0;
    while (at < bytes.size()) {
        // Control characters have no place in a title either.
        bool control = in[at] < 0x20 || in[at] == 0x7F;
        size_t length = control ? 0 : utf8CharacterLength(in + at, bytes.size() - at);
        const char* piece = length ? bytes.data() + at : REPLACEMENT;
        size_t pieceLength = length ? length : sizeof REPLACEMENT - 1;
        if (out + pieceLength > size - 1) break;
        std::memcpy(name + out, piece, pieceLength);
        out += pieceLength;
        at += length ? length : 1;
    }
    name[out] = 0;
}

// The last part of the archive's path when the scene comes from one, else empty.
char archiveName[1024];

// A path's last part in UTF-8, from the system's own form (on Windows from UTF-16).
std::string lastPart(const std::filesystem::path& path) {
    return utf8Text(path.filename());
}

} // namespace

void nameSceneAfter(const char* path) {
    archiveName[0] = 0;
    if (!path) return;
    std::string last = lastPart(utf8Path(path));
    std::snprintf(archiveName, sizeof archiveName, "%s", last.c_str());
}

void sceneFolderName(char* name, size_t size) {
    std::string last;
    try {
        last = archiveName[0] ? archiveName : lastPart(std::filesystem::current_path());
    } catch (const std::exception&) {
        last.clear(); // a folder removed while we ran, or a name Windows cannot convert
    }
    copyAsText(last, name, size);
}
