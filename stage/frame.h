// The frame loop's state and its steps: start-up, one frame, the set rotation.
#pragma once
#include <cstdint>

#include "scene/scene.h"

constexpr uint32_t BACKGROUND_COLOUR = 0xFF00FF00u; // opaque green
constexpr int32_t FRAME_PAUSE_MS = 20;

struct FrameState {
    int32_t currentSet;
    int32_t workPage;
    int32_t pointerX;
    int32_t pointerY;
    int32_t pointerButtons;
    int32_t leftButton;
    int32_t prevLeftButton;
    int32_t rightButton;
    int32_t prevRightButton;
    // The pointer interaction's own fields.
    int32_t lastHit;
    int32_t grabbedGroup;
    int32_t tugActive;   // truth value
    int32_t homeReached; // truth value
};

struct SceneArgument;

void startUp(Scene& scene, const SceneArgument& argument);
// Called by main after the command line: opens the window, sets the text grid, reads an
// archive given as the scene (a refusal stops there), starts the media layer, loads the
// scene with its pictures and tracks.

bool runFrame(Scene& scene, FrameState& state);
// Called by main once per frame; false when a waiting key ends the program (nothing after
// the key test runs then). Ends with the 20 ms pause.

void placeCels(Scene& scene, const FrameState& state);
// Called by runFrame: hides or places every cel from the current set's column.

void drawCels(Scene& scene);
// Called by runFrame: clears the work page to green and draws the shown cels back to front.

void updateButtons(FrameState& state);
// Called by runFrame after the pointer poll: the button states, kept when the poll failed.

void rotateSet(Scene& scene, FrameState& state);
// Called by runFrame after dragStep: a right-button press shows the next set.
