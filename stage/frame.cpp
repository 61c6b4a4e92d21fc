// Start-up and the frame: flip, key test, placement, clear, draw, poll, drag, rotate, pause.
#include "stage/frame.h"

#include "music/playlist.h"
#include "pixels/drawing.h"
#include "pixels/pages.h"
#include "pixels/text.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/window.h"
#include "scene/cel_image.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"
#include "stage/command_line.h"
#include "stage/drag.h"

namespace {

// The scene's lines as they are read: the window hears from the loading after each one.
void celLine(Scene& scene, int32_t cel, const std::string& baseName) {
    queueCelImage(scene, cel, baseName);
    CelImageProgress progress = celImageProgress();
    loadingProgress(progress.done, progress.queued);
}

void trackLine(int32_t number, const std::string& fileName) {
    openTrack(number, fileName);
    CelImageProgress progress = celImageProgress();
    loadingProgress(progress.done, progress.queued);
}

} // namespace

void startUp(Scene& scene, const SceneArgument& argument) {
    openWindow(640, 480, 2);
    setTextGrid(80, 30);
    // An archive is read once the window is up, so that a refusal shows where a missing
    // file's message would.
    std::string reason;
    if (!startSceneArchive(argument, reason)) refusalStop(argument.path + ": " + reason);
    mediaStart();
    loadScene(scene, SceneReceivers{celLine, trackLine});
    finishCelImages(scene);
    // Damage found as the archive inflated while the scene loaded stops as at the opening.
    if (!finishSceneArchive(argument, reason)) refusalStop(argument.path + ": " + reason);
    loadingFinished();
}

void placeCels(Scene& scene, const FrameState& state) {
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        CelRecord& cel = celRecord(scene, i);
        if (posX(scene, i, state.currentSet) == ABSENT) {
            cel.hidden = -1;
            continue;
        }
        cel.hidden = 0;
        cel.x = posX(scene, i, state.currentSet);
        cel.y = posY(scene, i, state.currentSet);
    }
}

void drawCels(Scene& scene) {
    fillBox(0.0, 0.0, 639.0, 479.0, BACKGROUND_COLOUR);
    for (int32_t i = scene.celCount; i >= 1; --i) {
        CelRecord& cel = celRecord(scene, i);
        if (cel.hidden != 0) continue;
        drawTransparent(cel.x, cel.y, cel.image);
    }
}

void updateButtons(FrameState& state) {
    state.prevLeftButton = state.leftButton;
    state.prevRightButton = state.rightButton;
    if (state.pointerButtons < 0) return; // a failed poll changes neither button
    state.leftButton = state.pointerButtons & 1;
    state.rightButton = state.pointerButtons & 2;
}

void rotateSet(Scene& scene, FrameState& state) {
    if (state.rightButton > 0 && state.prevRightButton == 0)
        state.currentSet = (state.currentSet + 1) % scene.setCount; // truncating remainder
}

bool runFrame(Scene& scene, FrameState& state) {
    state.workPage = 1 - state.workPage;
    selectPages(state.workPage, 1 - state.workPage);
    if (pollKey().length != 0) return false;
    placeCels(scene, state);
    drawCels(scene);
    PointerPoll poll = pollPointer();
    state.pointerX = poll.x;
    state.pointerY = poll.y;
    state.pointerButtons = poll.buttons;
    updateButtons(state);
    dragStep(scene, state);
    rotateSet(scene, state);
    pause(FRAME_PAUSE_MS);
    return true;
}
