// Code page characters through the C library's iconv (glibc's CP932 and WINDOWS-1252).
#include "names/code_page.h"

#include <iconv.h>

namespace {

// One converter per code page, opened on first use and kept: names are converted one
// character at a time, thousands of times during a start-up. Each thread has its own, since
// a converter holds its state between calls: an archive's names are read on its reading
// thread while the scene file's are read on the main one.
struct Converters {
    iconv_t open[3] = {iconv_t(-1), iconv_t(-1), iconv_t(-1)};
    bool tried[3] = {};
    ~Converters() {
        for (iconv_t cd : open)
            if (cd != iconv_t(-1)) iconv_close(cd);
    }
};

thread_local Converters converters;

iconv_t converter(NameEncoding encoding) {
    if (!converters.tried[encoding]) {
        converters.tried[encoding] = true;
        converters.open[encoding] =
            iconv_open("UTF-32LE", encoding == NAMES_CP932 ? "CP932" : "WINDOWS-1252");
    }
    return converters.open[encoding];
}

} // namespace

uint32_t codePageCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length) {
    if (encoding == NAMES_UTF8) return NO_CHARACTER;
    iconv_t cd = converter(encoding);
    if (cd == iconv_t(-1)) return NO_CHARACTER;
    char in[2] = {char(bytes[0]), length > 1 ? char(bytes[1]) : '\0'};
    unsigned char out[8] = {};
    char* inAt = in;
    char* outAt = reinterpret_cast<char*>(out);
    size_t inLeft = length;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t done = iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
    // Exactly one character out of all the bytes given: a lead byte alone gives none.
    if (done == size_t(-1) || inLeft != 0 || sizeof out - outLeft != 4) return NO_CHARACTER;
    return uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 |
           uint32_t(out[3]) << 24;
}
