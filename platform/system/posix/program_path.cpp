// The running program's path from /proc, or the name it was started by.
#include "platform/system/program_path.h"

#include <cerrno>
#include <unistd.h>

const char* programPath(char* path, size_t size) {
    ssize_t got = readlink("/proc/self/exe", path, size - 1);
    if (got <= 0) return program_invocation_name;
    path[got] = 0;
    return path;
}

bool pathSeparator(char c) {
    return c == '/';
}
