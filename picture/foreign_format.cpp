// The signatures of the picture formats that authors save under a .bmp name by mistake.
#include "picture/foreign_format.h"

#include <cstring>

namespace {

struct Signature {
    const char* format;
    int32_t offset;
    int32_t length;
    const char* bytes;
};

// WebP is a RIFF file whose form type, at byte 8, says WEBP; "RIFF" alone is also WAVE or AVI.
const Signature SIGNATURES[] = {
    {"PNG", 0, 8, "\x89PNG\r\n\x1a\n"},
    {"GIF", 0, 6, "GIF87a"},
    {"GIF", 0, 6, "GIF89a"},
    {"JPEG", 0, 3, "\xff\xd8\xff"},
    {"WebP", 8, 4, "WEBP"},
    {"TIFF", 0, 4, "II*\0"},
    {"TIFF", 0, 4, "MM\0*"},
    {"ICO", 0, 4, "\0\0\1\0"},
};

} // namespace

const char* foreignPictureFormat(const unsigned char* bytes, int64_t size) {
    for (const Signature& s : SIGNATURES) {
        if (size < s.offset + s.length) continue;
        if (s.offset == 8 && std::memcmp(bytes, "RIFF", 4) != 0) continue;
        if (std::memcmp(bytes + s.offset, s.bytes, static_cast<size_t>(s.length)) == 0)
            return s.format;
    }
    return nullptr;
}
