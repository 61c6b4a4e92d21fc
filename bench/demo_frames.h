// The benchmarks' demo scene and the frame loop's steps with a scripted pointer.
#pragma once
#include <string>
#include <unistd.h>

#include "pixels/pages.h"
#include "scene/cel_image.h"
#include "scene/scene_file.h"
#include "stage/drag.h"
#include "stage/frame.h"

namespace demo_frames {
inline void noTrack(int32_t, const std::string&) {}
} // namespace demo_frames

// The bundled demo scene into scene, pictures read the way the program reads them; once.
inline void loadDemo(Scene& scene) {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    char here[4096];
    if (!getcwd(here, sizeof here)) return;
    std::string dir = std::string(DOLVAN_SOURCE_DIR) + "/demo";
    if (chdir(dir.c_str()) != 0) return;
    loadScene(scene, SceneReceivers{loadCelImage, demo_frames::noTrack});
    if (chdir(here) != 0) return;
}

// The frame loop's steps between the key test and the pause, with a scripted pointer; the
// flip shows the frame drawn before.
inline void frame(Scene& scene, FrameState& state, int32_t x, int32_t y, int32_t buttons) {
    state.workPage = 1 - state.workPage;
    selectPages(state.workPage, 1 - state.workPage);
    placeCels(scene, state);
    drawCels(scene);
    state.pointerX = x;
    state.pointerY = y;
    state.pointerButtons = buttons;
    updateButtons(state);
    dragStep(scene, state);
}
