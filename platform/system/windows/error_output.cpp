// The stream for the fatal report: standard error, or a file when the program has none.
#include "platform/system/error_output.h"

#include <windows.h>

std::FILE* errorOutput() {
    // Started from Explorer a window program has no standard handles at all; from a console
    // or under a test runner they are the console or the pipes, and are used.
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        static std::FILE* file = std::fopen("dolvan-error.txt", "w");
        if (file) return file;
    }
    return stderr;
}
