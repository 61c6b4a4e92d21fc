// The existence test shared by pictures and tracks, and the stop for a missing file.
#include "scene/files.h"

#include <cstdio>
#include <sys/stat.h>

#include "platform/paths.h"
#include "platform/surface.h"

int32_t fileExists(const std::string& name) {
    if (name.find('\0') != std::string::npos) return 0;
    std::FILE* f = std::fopen(platformPath(name.c_str()).c_str(), "rb");
    if (!f) return 0;
    struct stat info {};
    bool regular = fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(f);
    return regular ? -1 : 0;
}

void notFoundStop(const std::string& name) {
    static const char message[] = " - file not found";
    printText(name.data(), name.size(), false);
    printText(message, sizeof message - 1, true);
    // Also on standard error: a key pressed during loading ends the wait at once, and the
    // user who started us from a terminal should still learn what was missing.
    std::fwrite(name.data(), 1, name.size(), stderr);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    pause(-1);
    // Exit status 1: a scene that could not be opened is not a success.
    endProgram(1);
}
