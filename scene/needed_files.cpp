// The existence test shared by pictures and tracks, and the stop for a missing file.
#include "scene/needed_files.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "files/scene_files.h"
#include "names/encoding.h"
#include "names/printing.h"
#include "pixels/text.h"
#include "platform/system/refusal_note.h"
#include "platform/window.h"
#include "scene/cel_image.h"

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

[[noreturn]] void stopWith(const std::string& text, const char* message, bool refusal,
                           const std::string& cause) {
    // The window's font has the letters of the code pages' names: the text's characters in
    // it, a box for any other.
    std::u32string shown = windowText(text, sceneEncoding());
    printCharacters(shown.data(), shown.size(), false);
    printText(message, std::strlen(message), true);
    // Also on standard error: a key pressed during loading ends the wait at once, and the
    // user who started us from a terminal should still learn what was missing. There the
    // text is UTF-8 with escapes, so that no byte of a name reaches the terminal as a control.
    std::string line = printableName(text, sceneEncoding()) + message + "\n";
    std::fputs(line.c_str(), stderr);
    if (!cause.empty()) std::fputs(("dolvan: " + cause + "\n").c_str(), stderr);
    std::fflush(stderr);
    // Started from the desktop there is no standard error: a refusal is also told in a box,
    // since a refused archive's reason may not fit the window's one line. A missing file's
    // name stands on the window alone, as it always has.
    // A box closed by its user was seen and answered: the window need not wait for a key too
    // (a task-modal box leaves the window without the keyboard under some systems).
    bool answered = refusal && showRefusal(line.c_str());
    if (!answered) waitForKey();
    // Exit status 1: a scene that could not be opened is not a success.
    endProgram(1);
}

} // namespace

void notFoundStop(const std::string& name, const std::string& cause) {
    // A picture queued before its bytes came may be refused first, as when each was sized in
    // turn; an archive found damaged as it inflated beside the loading was refused before it.
    settleCelImages();
    std::string earlier;
    if (sceneFilesRefused(earlier)) stopWith("dolvan: " + earlier, "", true, "");
    stopWith(name, " - file not found", false, cause);
}

void refusalStop(const std::string& line) {
    settleCelImages();
    std::string earlier;
    if (sceneFilesRefused(earlier)) stopWith("dolvan: " + earlier, "", true, "");
    stopWith("dolvan: " + line, "", true, "");
}
