// The stream for the fatal report: standard error, which a POSIX program always has.
#include "platform/system/error_output.h"

#include <unistd.h>

std::FILE* errorOutput() {
    return stderr;
}

bool errorOutputUnseen() {
    return !isatty(STDERR_FILENO);
}

void errorOutputEnds() {}
