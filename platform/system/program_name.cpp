// The program file's name, from the system's record of the running program.
#include "platform/system/program_name.h"

#include <algorithm>
#include <cstring>

#include "platform/system/program_path.h"

void programName(char* name, size_t size) {
    char path[4096];
    const char* full = programPath(path, sizeof path);
    const char* base = full;
    for (const char* p = full; *p; ++p)
        if (pathSeparator(*p)) base = p + 1;
    size_t length = std::min(std::strlen(base), size - 1);
    std::memcpy(name, base, length);
    name[length] = 0;
    char* dot = std::strrchr(name, '.');
    if (dot && dot != name) *dot = 0;
}
