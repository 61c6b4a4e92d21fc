// Drops on the window: the dropped scene is checked here, then the program runs again on it.
#include "stage/scene_drop.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/input.h"
#include "platform/system/utf8_path.h"
#include "platform/window.h"
#include "stage/command_line.h"

void takeDroppedScene() {
    char path[4096];
    if (!takeDroppedPath(path, sizeof path)) return;
    SceneArgument scene{SCENE_HERE, std::string()};
    std::string reason;
    // The whole archive is read through once: a damaged one must not end the running scene.
    if (!findScene(path, scene, reason, true)) {
        reportNoScene(path, reason);
        return;
    }
    // The scene's folder may be our working directory now: the new program gets the path
    // from where the drop meant it.
    std::error_code fault;
    std::string absolute = utf8Text(std::filesystem::absolute(utf8Path(path), fault));
    restartProgram(fault || absolute.empty() ? path : absolute.c_str());
}
