// The stream for the fatal report: standard error, which a POSIX program always has.
#include "platform/system/error_output.h"

std::FILE* errorOutput() {
    return stderr;
}

void errorOutputEnds() {}
