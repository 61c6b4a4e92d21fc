// The frame loop on the null back end: flip, key test, placement, drawing, set rotation.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pixels/image.h"
#include "pixels/pages.h"
#include "platform/input.h"
#include "platform/null/null_input.h"
#include "platform/window.h"
#include "stage/frame.h"
#include "tests/support.h"

namespace {

constexpr uint32_t GREEN = 0xFF00FF00u;

Scene scene;
FrameState state;

void openOnce() {
    if (!pagesOpen()) openWindow(640, 480, 2);
}

// A cel of one colour at the same place in every set; `hole` makes its left half magenta.
void addCel(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, bool hole = false) {
    int32_t i = ++scene.celCount;
    for (int32_t s = 0; s < 10; ++s) {
        posX(scene, i, s) = x;
        posY(scene, i, s) = y;
    }
    CelRecord& r = celRecord(scene, i);
    r.width = w;
    r.height = h;
    r.image = createImage(w, h);
    for (int32_t py = 0; py < h; ++py)
        for (int32_t px = hole ? w / 2 : 0; px < w; ++px)
            imageRow(r.image, py)[px] = colour;
}

void reset(int32_t setCount) {
    openOnce();
    scene = Scene{};
    scene.setCount = setCount;
    state = FrameState{};
    nullSetPointer({-1, -1, -1, -1, -1, 1});
}

uint32_t pixel(int32_t page, int32_t x, int32_t y) {
    return pagePixels(page)[y * 640 + x];
}

TEST(Frame, DrawsTheSetOnGreenWithCelOneInFront) {
    reset(2);
    addCel(10, 10, 20, 20, 0xFF111111u, true); // cel 1: left half transparent
    addCel(15, 15, 20, 20, 0xFF222222u);
    addCel(100, 100, 10, 10, 0xFF333333u);
    posX(scene, 3, 0) = ABSENT; // hidden in set 0 whatever its y
    addCel(200, 100, 10, 10, 0xFF444444u);
    posY(scene, 4, 0) = ABSENT; // a y of 999 is shown, below the window

    ASSERT_TRUE(runFrame(scene, state));
    EXPECT_EQ(workPage(), 1);
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_EQ(state.workPage, 1);
    EXPECT_EQ(pixel(1, 0, 0), GREEN);
    EXPECT_EQ(pixel(1, 639, 479), GREEN);
    EXPECT_EQ(pixel(1, 25, 25), 0x00111111u); // overlap, opaque half of cel 1: cel 1
    EXPECT_EQ(pixel(1, 17, 17), 0x00222222u); // overlap, transparent half of cel 1: cel 2
    EXPECT_EQ(pixel(1, 12, 12), GREEN);       // transparent half of cel 1 over nothing
    EXPECT_EQ(pixel(1, 105, 105), GREEN);     // the hidden cel is not drawn
    EXPECT_EQ(celRecord(scene, 3).hidden, -1);
    EXPECT_EQ(celRecord(scene, 4).hidden, 0);
    EXPECT_EQ(celRecord(scene, 4).y, ABSENT);

    // Set 1 shows cel 3; cel 4 leaves set 1, keeping its last placed position.
    posX(scene, 4, 1) = ABSENT;
    posY(scene, 4, 1) = 5;
    state.currentSet = 1;
    ASSERT_TRUE(runFrame(scene, state));
    EXPECT_EQ(workPage(), 0);
    EXPECT_EQ(visiblePage(), 1);
    EXPECT_EQ(pixel(0, 105, 105), 0x00333333u);
    EXPECT_EQ(celRecord(scene, 3).hidden, 0);
    EXPECT_EQ(celRecord(scene, 4).hidden, -1);
    EXPECT_EQ(celRecord(scene, 4).x, 200);
    EXPECT_EQ(celRecord(scene, 4).y, ABSENT);
    EXPECT_EQ(pixel(0, 205, 105), GREEN);
}

TEST(Frame, AWaitingKeyEndsTheFrameAfterTheFlipBeforeDrawing) {
    reset(1);
    addCel(0, 0, 10, 10, 0xFF123456u);
    for (uint32_t* p = pagePixels(1); p < pagePixels(1) + 640 * 480; ++p)
        *p = 0xFF000000u;
    int32_t pauses = nullPauseCount();
    nullPushKey(255 | ('k' << 8)); // the close button's key
    EXPECT_FALSE(runFrame(scene, state));
    EXPECT_EQ(workPage(), 1);
    EXPECT_EQ(pixel(1, 0, 0), 0xFF000000u);
    EXPECT_EQ(pixel(1, 300, 300), 0xFF000000u);
    EXPECT_EQ(celRecord(scene, 1).hidden, 0);
    EXPECT_EQ(celRecord(scene, 1).x, 0);
    EXPECT_EQ(nullPauseCount(), pauses);

    nullPushKey('q');
    EXPECT_FALSE(runFrame(scene, state));
    EXPECT_TRUE(runFrame(scene, state));
    EXPECT_EQ(nullPauseCount(), pauses + 1);
}

// What a poll reports in one frame: the right button down, up, or a failed poll.
enum Right { R_UP, R_DOWN, R_FAILED };

struct RotationCase {
    int32_t setCount;
    std::vector<Right> polls;
    std::vector<int32_t> sets; // currentSet after each frame
};

TEST(Frame, RightPressesRotateTheSet) {
    const RotationCase cases[] = {
        {1, {R_DOWN, R_UP, R_DOWN}, {0, 0, 0}},
        {3, {R_DOWN, R_UP, R_DOWN, R_UP, R_DOWN, R_UP, R_DOWN}, {1, 1, 2, 2, 0, 0, 1}},
        {-3, {R_DOWN, R_UP, R_DOWN, R_UP, R_DOWN, R_UP, R_DOWN}, {1, 1, 2, 2, 0, 0, 1}},
        {-1, {R_DOWN, R_UP, R_DOWN}, {0, 0, 0}},
        // Holding the button counts once; failed polls neither count nor cancel a press.
        {5, {R_DOWN, R_DOWN, R_DOWN, R_UP, R_DOWN}, {1, 1, 1, 1, 2}},
        {5, {R_DOWN, R_FAILED, R_DOWN, R_FAILED, R_UP, R_FAILED, R_DOWN}, {1, 1, 1, 1, 1, 1, 2}},
        {5, {R_FAILED, R_DOWN}, {0, 1}},
    };
    for (const RotationCase& c : cases) {
        reset(c.setCount);
        addCel(0, 0, 4, 4, 0xFF777777u);
        for (size_t k = 0; k < c.polls.size(); ++k) {
            PointerPoll poll = c.polls[k] == R_FAILED ? PointerPoll{-1, -1, -1, -1, -1, 1}
                                                      : PointerPoll{300, 300, 0, 0, 0, 0};
            if (c.polls[k] == R_DOWN) poll.buttons = 2 | 8; // other bits are ignored
            nullSetPointer(poll);
            ASSERT_TRUE(runFrame(scene, state));
            EXPECT_EQ(state.currentSet, c.sets[k]) << "set count " << c.setCount << ", frame " << k;
        }
    }
}

// Set 10 is column 10, which holds group and fix: cels are placed at (group, fix).
TEST(Frame, SetTenPlacesCelsAtGroupAndFix) {
    reset(11);
    addCel(0, 0, 4, 4, 0xFF777777u);
    addCel(0, 0, 4, 4, 0xFF777777u);
    group(scene, 1) = 30;
    fix(scene, 1) = 40;
    group(scene, 2) = ABSENT;
    state.currentSet = 10;
    ASSERT_TRUE(runFrame(scene, state));
    EXPECT_EQ(celRecord(scene, 1).x, 30);
    EXPECT_EQ(celRecord(scene, 1).y, 40);
    EXPECT_EQ(celRecord(scene, 2).hidden, -1);
    EXPECT_EQ(pixel(1, 31, 41), 0x00777777u);
}

// A set count of 12 lets the rotation reach column 11: the next placement fails its check.
TEST(Frame, SetElevenEndsWithTheIndexReport) {
    ChildResult result = runInChild([] {
        reset(12);
        addCel(0, 0, 4, 4, 0xFF777777u);
        for (int32_t frame = 0; frame < 30; ++frame) {
            nullSetPointer({300, 300, 0, frame % 2 == 0 ? 2 : 0, 0, 0});
            if (!runFrame(scene, state)) break;
            if (state.currentSet == 11) std::fputs("reached 11\n", stderr);
        }
        std::fputs("no report\n", stderr);
    });
    int line = sourceLineOf("stage/frame.cpp", "posX(scene, i, state.currentSet) == ABSENT");
    ASSERT_GT(line, 0);
    EXPECT_EQ(result.exitStatus, 6);
    EXPECT_EQ(result.standardError, "reached 11\n\nAborting due to runtime error 6 (out of bounds "
                                    "array access) at line " +
                                        std::to_string(line) + " of dolvan()\n\n");
}

} // namespace
