// The working directory's own name as UTF-8 text, whatever bytes the system gives for it.
#include "platform/system/scene_folder.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

// Bytes of the UTF-8 character that starts text (left bytes long); 0 when it is none, or an
// overlong form, a surrogate or beyond U+10FFFF.
size_t characterLength(const unsigned char* text, size_t left) {
    unsigned char c = text[0];
    if (c < 0x80) return c < 0x20 || c == 0x7F ? 0 : 1;
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || length > left) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((text[k] & 0xC0) != 0x80) return 0;
    unsigned char next = text[1];
    bool outOfRange = (c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) ||
                      (c == 0xF0 && next < 0x90) || (c == 0xF4 && next >= 0x90);
    return outOfRange ? 0 : length;
}

// A title bar shows UTF-8 only: every other byte becomes U+FFFD, and nothing is cut inside
// a character.
void copyAsText(const std::string& bytes, char* name, size_t size) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 0, out = 0;
    while (at < bytes.size()) {
        size_t length = characterLength(in + at, bytes.size() - at);
        const char* piece = length ? bytes.data() + at : REPLACEMENT;
        size_t pieceLength = length ? length : sizeof REPLACEMENT - 1;
        if (out + pieceLength > size - 1) break;
        std::memcpy(name + out, piece, pieceLength);
        out += pieceLength;
        at += length ? length : 1;
    }
    name[out] = 0;
}

} // namespace

void sceneFolderName(char* name, size_t size) {
    std::string last;
    try {
        std::filesystem::path here = std::filesystem::current_path();
        // UTF-8 from the system's own form: on Windows from UTF-16, elsewhere the bytes.
        std::u8string text = here.filename().u8string();
        last.assign(text.begin(), text.end());
    } catch (const std::exception&) {
        last.clear(); // a folder removed while we ran, or a name Windows cannot convert
    }
    copyAsText(last, name, size);
}
