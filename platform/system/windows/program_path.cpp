// The running program's path from the module that Windows started.
#include "platform/system/program_path.h"

#include <windows.h>

const char* programPath(char* path, size_t size) {
    DWORD got = GetModuleFileNameA(nullptr, path, DWORD(size));
    return got > 0 && got < size ? path : "";
}

bool pathSeparator(char c) {
    return c == '/' || c == '\\';
}
