// The stream for the fatal report: standard error, or on Windows without one a file.
#include "platform/system/error_output.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::FILE* errorOutput() {
#ifdef _WIN32
    // Started from Explorer a window program has no standard handles at all; from a console
    // or under a test runner they are the console or the pipes, and are used.
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        static std::FILE* file = std::fopen("dolvan-error.txt", "w");
        if (file) return file;
    }
#endif
    return stderr;
}
