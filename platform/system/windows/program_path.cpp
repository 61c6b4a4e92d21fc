// The running program's path from the module that Windows started, in UTF-8.
#include "platform/system/program_path.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "names/names.h"

const char* programPath(char* path, size_t size) {
    // In UTF-16: the ANSI form of a folder named outside the code page holds "?" instead.
    wchar_t wide[MAX_PATH * 4];
    DWORD got = GetModuleFileNameW(nullptr, wide, DWORD(sizeof wide / sizeof wide[0]));
    if (got == 0 || got >= sizeof wide / sizeof wide[0]) return "";
    std::string utf8 = wideToUtf8(wide);
    if (utf8.size() >= size) return "";
    std::memcpy(path, utf8.c_str(), utf8.size() + 1);
    return path;
}

bool pathSeparator(char c) {
    return c == '/' || c == '\\';
}
