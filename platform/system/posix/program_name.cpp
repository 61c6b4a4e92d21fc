// The program file's name, from the system's record of the running program.
#include "platform/system/program_name.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr bool WINDOWS_PATHS = true;
#else
constexpr bool WINDOWS_PATHS = false;
#endif

// The full path of the running program; argv[0] may name a link or be anything at all.
const char* programPath(char* path, size_t size) {
#ifdef _WIN32
    DWORD got = GetModuleFileNameA(nullptr, path, DWORD(size));
    return got > 0 && got < size ? path : "";
#else
    ssize_t got = readlink("/proc/self/exe", path, size - 1);
    if (got <= 0) return program_invocation_name;
    path[got] = 0;
    return path;
#endif
}

} // namespace

void programName(char* name, size_t size) {
    char path[4096];
    const char* full = programPath(path, sizeof path);
    const char* base = full;
    for (const char* p = full; *p; ++p) // "\" is a separator on Windows only, "/" on both
        if (*p == '/' || (*p == '\\' && WINDOWS_PATHS)) base = p + 1;
    size_t length = std::min(std::strlen(base), size - 1);
    std::memcpy(name, base, length);
    name[length] = 0;
    char* dot = std::strrchr(name, '.');
    if (dot && dot != name) *dot = 0;
}
