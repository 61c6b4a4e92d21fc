// The existence test shared by pictures and tracks, and the stop for a missing file.
#include "scene/needed_files.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files/scene_files.h"
#include "platform/surface.h"

int32_t fileExists(const std::string& name) {
    // No longer name can be opened: it is refused here before any copy is made of it.
    if (name.size() >= PATH_MAX || name.find('\0') != std::string::npos) return 0;
    // Opened without blocking, and only regular files count: a directory cannot be read as a
    // picture, and a pipe or a device would hang or never end the loading.
    SceneFile file = openSceneFile(lookUpSceneFile(name.c_str()).c_str());
    bool regular = file.error == 0;
    closeSceneFile(file);
    return regular ? -1 : 0;
}

namespace {

[[noreturn]] void stopWith(const std::string& text, const char* message) {
    printText(text.data(), text.size(), false);
    printText(message, std::strlen(message), true);
    // Also on standard error: a key pressed during loading ends the wait at once, and the
    // user who started us from a terminal should still learn what was missing.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    waitForKey();
    // Exit status 1: a scene that could not be opened is not a success.
    endProgram(1);
}

} // namespace

void notFoundStop(const std::string& name) {
    stopWith(name, " - file not found");
}

void refusalStop(const std::string& line) {
    stopWith("dolvan: " + line, "");
}
