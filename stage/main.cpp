// dolvan's entry point: start up, then run frames until a key ends the program.
#include <cstdlib>

#include "chooser/chooser.h"
#include "pixels/pages.h"
#include "platform/program_return.h"
#include "platform/system/running_mark.h"
#include "platform/system/utf8_arguments.h"
#include "platform/window.h"
#include "scene/scene.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "stage/scene_drop.h"

namespace {
Scene scene;
FrameState state;
} // namespace

int main(int argc, char** argv) {
    // First of all: an installer started from now on sees that we run.
    markProgramRunning();
    argv = utf8Arguments(argc, argv);
    SceneArgument argument = viewerCommandLine(argc, argv);
    if (argument.kind == SCENE_COLLECTION) runChooser(argument);
    // Start-up is timed as a whole process: with this set, the program ends once its first
    // frame is on the window.
    bool firstFrameOnly = std::getenv("DOLVAN_EXIT_AFTER_FIRST_FRAME") != nullptr;
    // A scene chosen from a collection ends, however it ends, back at the chooser's page.
    if (!argument.chooser.empty() && !firstFrameOnly)
        returnAtEnd(ProgramStart{argument.chooser.c_str(), nullptr, argument.page});
    startUp(scene, argument);
    state = FrameState{};
    while (runFrame(scene, state)) {
        takeDroppedScene();
        if (!firstFrameOnly) continue;
        selectPages(state.workPage, state.workPage); // shows the page just drawn
        break;
    }
    endProgram(0);
}
