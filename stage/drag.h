// The pointer interaction: the pixel hit test, dragging groups, spring-back and tugs.
#pragma once
#include <cstdint>

#include "scene/scene.h"
#include "stage/frame.h"

constexpr int32_t TUG_DISTANCE = 20;
constexpr int32_t FIX_LOCKED = 10;

int32_t celAtPointer(Scene& scene, int32_t pointerX, int32_t pointerY);
// Called by dragStep's grab pass: the front-most shown cel opaque under the pointer, or 0.
// Refreshes the grab offset of every shown cel unless a coordinate is -1.

void dragStep(Scene& scene, FrameState& state);
// Called by runFrame once per frame, after the button states and before the set rotation.
