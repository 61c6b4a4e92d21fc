// dolvan's entry point: start up, then run frames until a key ends the program.
#include "platform/surface.h"
#include "scene/scene.h"
#include "stage/frame.h"

namespace {
Scene scene;
FrameState state;
} // namespace

int main() {
    startUp(scene);
    state = FrameState{};
    while (runFrame(scene, state)) {
    }
    endProgram(0);
}
