// Code page characters through Windows' own tables (MultiByteToWideChar), whatever the
// system's code page.
#include "names/code_page.h"

#include <windows.h>

uint32_t codePageCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length) {
    if (encoding == NAMES_UTF8) return NO_CHARACTER;
    wchar_t wide[2] = {};
    int got = MultiByteToWideChar(encoding == NAMES_CP932 ? 932 : 1252, MB_ERR_INVALID_CHARS,
                                  reinterpret_cast<const char*>(bytes), int(length), wide, 2);
    return got == 1 ? uint32_t(wide[0]) : NO_CHARACTER;
}
