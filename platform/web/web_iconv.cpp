// The C library's character conversion on the web page, from the names' code page tables.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "names/names.h"

// The C library's own iconv holds the tables of every East Asian code page: over a fifth of
// the program that the page fetches before its first frame. What the page converts is an lzh's
// names, which libarchive reads in code page 932 or 1252 (the lzh marks no charset, so each is
// tried) and gives as UTF-8, the reading thread's locale: these convert from those two code
// pages, with the tables names/ already holds, and refuse everything else, as iconv does for
// an encoding it does not know. SDL's converter, which asks for others, then uses its own.

namespace {

// A conversion that iconv_open gives: one of these, read only, so nothing is allocated.
struct CodePageConversion {
    NameEncoding from;
};
const CodePageConversion FROM_CP932{NAMES_CP932};
const CodePageConversion FROM_CP1252{NAMES_CP1252};

bool named(const char* name, const char* const* names) {
    for (; *names; ++names)
        if (strcasecmp(name, *names) == 0) return true;
    return false;
}

const CodePageConversion* conversion(const char* to, const char* from) {
    static const char* const UTF8[] = {"UTF-8", "UTF8", nullptr};
    static const char* const CP932[] = {"CP932", "SJIS", "SHIFT_JIS", "WINDOWS-31J", nullptr};
    static const char* const CP1252[] = {"CP1252", "WINDOWS-1252", nullptr};
    if (!to || !from || !named(to, UTF8)) return nullptr;
    if (named(from, CP932)) return &FROM_CP932;
    if (named(from, CP1252)) return &FROM_CP1252;
    return nullptr;
}

// A lead byte of code page 932 that the input ends on: the rest of its character may follow.
bool cutCharacter(NameEncoding from, const unsigned char* in, size_t left) {
    return from == NAMES_CP932 && left == 1 &&
           ((in[0] >= 0x81 && in[0] <= 0x9F) || (in[0] >= 0xE0 && in[0] <= 0xFC));
}

size_t refused(int error) {
    errno = error;
    return static_cast<size_t>(-1);
}

} // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    // Called by libarchive when an lzh is read in a code page, and by SDL_iconv_open.
    const CodePageConversion* found = conversion(to, from);
    if (!found) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return const_cast<CodePageConversion*>(found);
}

extern "C" size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    // Called by libarchive for each name it reads in the code page: as iconv, one character at
    // a time, stopping with EILSEQ at a byte the code page has no character for, EINVAL at a
    // character cut off by the input's end and E2BIG when the output is full. Both code pages
    // keep no state, so a call without input only resets.
    if (!in || !*in) return 0;
    NameEncoding from = static_cast<const CodePageConversion*>(cd)->from;
    std::string utf8;
    while (*inLeft > 0) {
        const unsigned char* at = reinterpret_cast<const unsigned char*>(*in);
        if (cutCharacter(from, at, *inLeft)) return refused(EINVAL);
        size_t length = nameCharacterLength(from, at, *inLeft);
        if (!nameToUtf8(std::string_view(*in, length), from, utf8)) return refused(EILSEQ);
        if (utf8.size() > *outLeft) return refused(E2BIG);
        memcpy(*out, utf8.data(), utf8.size());
        *out += utf8.size();
        *outLeft -= utf8.size();
        *in += length;
        *inLeft -= length;
    }
    return 0;
}

extern "C" int iconv_close(iconv_t) {
    // Called by libarchive as its reading ends: the conversions are never freed.
    return 0;
}
