// UTF-16 from UTF-8 through Windows' own conversion.
#include "platform/system/windows/wide_text.h"

#include <windows.h>

std::wstring wideFromUtf8(const char* utf8) {
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // The length counts the ending null, so 1 is empty text and 0 a failed call.
    if (length <= 1) return std::wstring();
    std::wstring out(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), length);
    // Drops that null from the string: "ab" gives length 3, kept as 2.
    out.resize(size_t(length - 1));
    return out;
}
