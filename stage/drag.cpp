// Grab pass with spring-back, drag pass with the music step and the tug, end of tug.
#include "stage/drag.h"

#include "music/playlist.h"
#include "pixels/drawing.h"

namespace {

constexpr int32_t TRUE = -1;
constexpr int32_t FALSE = 0;

bool isTransparent(uint32_t pixel) {
    return (pixel & 0x00FFFFFFu) == 0x00FF00FFu;
}

int64_t distance(int32_t a, int32_t b) {
    int64_t d = int64_t(a) - int64_t(b);
    return d < 0 ? -d : d;
}

// One pixel towards home on each axis; a cel arriving home costs one fix.
void springBack(Scene& scene, FrameState& state) {
    int32_t s = state.currentSet;
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        if (celRecord(scene, i).hidden != 0 || fix(scene, i) == 0) continue;
        int32_t& x = posX(scene, i, s);
        int32_t& y = posY(scene, i, s);
        int32_t hx = homeX(scene, i, s);
        int32_t hy = homeY(scene, i, s);
        bool wasAway = x != hx || y != hy;
        if (hx < x) x -= 1;
        if (hx > x) x += 1;
        if (hy < y) y -= 1;
        if (hy > y) y += 1;
        if (x == hx && y == hy && wasAway) {
            fix(scene, i) = wrapSub(fix(scene, i), 1);
            state.homeReached = TRUE;
        }
    }
}

void grabAndSpringBack(Scene& scene, FrameState& state) {
    state.lastHit = celAtPointer(scene, state.pointerX, state.pointerY);
    if (state.lastHit != 0) state.grabbedGroup = group(scene, state.lastHit);
    springBack(scene, state);
}

// The first frame of a press on a group with a fixed cel starts a track if none plays.
void musicForFixedCel(const FrameState& state) {
    bool pressStarted = state.leftButton > state.prevLeftButton;
    bool playing = anyTrackPlaying(); // asked every time, press or not
    if (pressStarted && !playing) playTrack(pickTrack());
}

void dragPass(Scene& scene, FrameState& state) {
    int32_t s = state.currentSet;
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        if (celRecord(scene, i).hidden != 0 || group(scene, i) != state.grabbedGroup ||
            fix(scene, i) >= FIX_LOCKED)
            continue;
        int32_t x = wrapSub(state.pointerX, grabDx(scene, i));
        int32_t y = wrapSub(state.pointerY, grabDy(scene, i));
        posX(scene, i, s) = x;
        posY(scene, i, s) = y;
        if (fix(scene, i) == 0) continue;
        musicForFixedCel(state);
        if (distance(homeX(scene, i, s), x) > TUG_DISTANCE ||
            distance(homeY(scene, i, s), y) > TUG_DISTANCE)
            state.tugActive = TRUE;
    }
}

} // namespace

int32_t celAtPointer(Scene& scene, int32_t pointerX, int32_t pointerY) {
    if (pointerX == -1 || pointerY == -1) return 0;
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        CelRecord& cel = celRecord(scene, i);
        if (cel.hidden != 0) continue;
        grabDx(scene, i) = wrapSub(pointerX, cel.x);
        grabDy(scene, i) = wrapSub(pointerY, cel.y);
    }
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        CelRecord& cel = celRecord(scene, i);
        int32_t dx = grabDx(scene, i), dy = grabDy(scene, i);
        // A cel whose image could not be made is never drawn, so it is never hit either.
        if (cel.hidden != 0 || !cel.image || dx < 0 || dx >= cel.width || dy < 0 ||
            dy >= cel.height)
            continue;
        if (!isTransparent(readPixel(cel.image, dx, dy))) return i;
    }
    return 0;
}

void dragStep(Scene& scene, FrameState& state) {
    if (state.leftButton == 0 || state.tugActive != 0) {
        grabAndSpringBack(scene, state);
    } else if (state.lastHit != 0) {
        // While the poll fails the group holds still instead of jumping to the corner.
        if (state.pointerX != -1 && state.pointerY != -1) dragPass(scene, state);
    }
    if (state.homeReached != 0) {
        state.tugActive = FALSE;
        state.homeReached = FALSE;
    }
}
