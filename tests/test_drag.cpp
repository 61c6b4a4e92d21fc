// The hit test and the pointer interaction, driven frame by frame on the null back end.
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "music/playlist.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "platform/input.h"
#include "platform/null/null_input.h"
#include "platform/null/null_media.h"
#include "platform/window.h"
#include "stage/drag.h"
#include "stage/frame.h"
#include "tests/support.h"

namespace {

// Builds small scenes from plain tables, plays pointer polls through runFrame and compares where
// the cels end up, what their fix counts are and what the null media back end logged. build
// refills the shared scene and clears the shared state, so it comes before run; a second run
// without a build carries on with the same press. Rows of DRAG_CASES go through one parameterized
// test, while the two tests after it use the helpers directly. The hit test runs no frames at all
// and calls celAtPointer on a scene it has adjusted by hand.
constexpr uint32_t OPAQUE = 0xFF336699u;

// A cel for a test scene: its set 0 position (also its home), size, group and fix. The
// leftmost `hole` columns of its picture are transparent.
struct CelSetup {
    // The rows fill these by position, so the order of the fields is part of every case: {100,
    // 100, 40, 40, 1, 0, 20} is a 40 by 40 cel of group 1 with fix 0 and 20 transparent columns.
    int32_t x, y, width, height, group, fix;
    int32_t hole = 0;
};

Scene scene;
FrameState state;

// Cels are numbered from 1 in the order given. Pixels left of the hole are never written, so the
// transparent cases rely on a new image reading as transparent there.
void build(const std::vector<CelSetup>& cels) {
    // The window is opened once and stays open for the later tests of the process.
    if (!pagesOpen()) openWindow(640, 480, 2);
    scene = Scene{};
    // A fresh state also forgets the button of the previous test; without that, a case that begins
    // with the button already down would depend on what ran before it.
    state = FrameState{};
    scene.celCount = static_cast<int32_t>(cels.size());
    scene.setCount = 1;
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        // Scene numbers start at 1 and the vector at 0, so cel 1 is cels[0].
        const CelSetup& c = cels[size_t(i - 1)];
        for (int32_t s = 0; s < 10; ++s) {
            // Position and home start out equal, so a cel's distance from home is exactly how far
            // the case has moved it. Sets 1 to 9 leave the cel absent.
            posX(scene, i, s) = homeX(scene, i, s) = s == 0 ? c.x : ABSENT;
            posY(scene, i, s) = homeY(scene, i, s) = s == 0 ? c.y : 0;
        }
        // Group and fix are written twice: the live value and a copy in column 10 of the home
        // tables, just past the ten sets.
        group(scene, i) = homeX(scene, i, 10) = c.group;
        fix(scene, i) = homeY(scene, i, 10) = c.fix;
        CelRecord& r = celRecord(scene, i);
        r.width = c.width;
        r.height = c.height;
        r.image = createImage(c.width, c.height);
        for (int32_t y = 0; r.image && y < c.height; ++y)
            for (int32_t x = c.hole; x < c.width; ++x)
                imageRow(r.image, y)[x] = OPAQUE;
    }
}

// One pointer poll; `times` frames in a row see it. Buttons -1 is a failed poll.
struct Poll {
    int32_t x, y, buttons;
    int32_t times = 1;
};
constexpr int32_t UP = 0, LEFT = 1, FAILED = -1;

// The ASSERT leaves only this function when a frame fails; the calling test goes on to its own
// checks with the frames played so far.
void run(const std::vector<Poll>& polls) {
    for (const Poll& p : polls) {
        // A failed poll ignores the row's x and y, which is why those rows write 0, 0.
        nullSetPointer(p.buttons == FAILED ? PointerPoll{-1, -1, -1, -1, -1, 1}
                                           : PointerPoll{p.x, p.y, 0, p.buttons, 0, 0});
        for (int32_t k = 0; k < p.times; ++k)
            ASSERT_TRUE(runFrame(scene, state));
    }
}

// The cel number counts from 1, and x and y are the position in set 0.
struct Expected {
    int32_t cel, x, y, fix;
};

struct DragCase {
    const char* name;
    std::vector<CelSetup> cels;
    std::vector<Poll> polls;
    std::vector<Expected> expected;
    // -1 while a tug is still running after the last frame, 0 otherwise, so only the cases that
    // stop in the middle of a tug name it.
    int32_t tugActive = 0;
};

// Each case: a scene, what the pointer does frame by frame, where the cels end up.
const DragCase DRAG_CASES[] = {
    {"free cel follows the pointer and stays where dropped",
     {{100, 100, 50, 50, 1, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {150, 120, LEFT}, {150, 120, UP, 5}},
     {{1, 140, 110, 0}}},
    {"the whole group moves rigidly, other groups stay",
     {{100, 100, 50, 50, 7, 0}, {300, 300, 20, 20, 7, 0}, {200, 200, 50, 50, 2, 0}},
     {{105, 105, UP}, {105, 105, LEFT}, {125, 115, LEFT}, {125, 115, UP}},
     {{1, 120, 110, 0}, {2, 320, 310, 0}, {3, 200, 200, 0}}},
    {"group 0 is an ordinary group",
     {{100, 100, 50, 50, 0, 0}, {300, 300, 20, 20, 0, 0}, {200, 200, 20, 20, 1, 0}},
     {{105, 105, UP}, {105, 105, LEFT}, {115, 105, LEFT}},
     {{1, 110, 100, 0}, {2, 310, 300, 0}, {3, 200, 200, 0}}},
    {"a press on a transparent part grabs the cel behind",
     {{100, 100, 40, 40, 1, 0, 20}, {100, 100, 40, 40, 2, 0}},
     {{105, 105, UP}, {105, 105, LEFT}, {115, 108, LEFT}},
     {{1, 100, 100, 0}, {2, 110, 103, 0}}},
    {"an opaque part of the front cel grabs the front cel",
     {{100, 100, 40, 40, 1, 0, 20}, {100, 100, 40, 40, 2, 0}},
     {{125, 105, UP}, {125, 105, LEFT}, {135, 108, LEFT}},
     {{1, 110, 103, 0}, {2, 100, 100, 0}}},
    {"of two opaque cels the lower number wins",
     {{100, 100, 40, 40, 1, 0}, {90, 90, 60, 60, 2, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {120, 110, LEFT}},
     {{1, 110, 100, 0}, {2, 90, 90, 0}}},
    {"a hidden cel is neither hit nor moved with its group",
     {{ABSENT, 100, 40, 40, 1, 0}, {100, 100, 40, 40, 2, 0}, {ABSENT, 7, 40, 40, 2, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {120, 110, LEFT}},
     {{1, ABSENT, 100, 0}, {2, 110, 100, 0}, {3, ABSENT, 7, 0}}},
    {"a locked cel stays while the rest of its group moves",
     {{100, 100, 40, 40, 1, 10}, {200, 100, 40, 40, 1, 0}, {300, 100, 40, 40, 1, 99}},
     {{110, 110, UP}, {110, 110, LEFT}, {150, 150, LEFT}, {150, 150, UP, 3}},
     {{1, 100, 100, 10}, {2, 240, 140, 0}, {3, 300, 100, 99}}},
    {"20 pixels from home is no tug: held, the cel waits away from home",
     {{100, 100, 40, 40, 1, 3}},
     {{110, 110, UP}, {110, 110, LEFT}, {130, 90, LEFT}, {130, 90, LEFT, 3}},
     {{1, 120, 80, 3}}},
    {"21 pixels from home starts a tug: the cel steps home with the button held",
     {{100, 100, 40, 40, 1, 3}},
     {{110, 110, UP}, {110, 110, LEFT}, {131, 110, LEFT}, {131, 110, LEFT}},
     {{1, 120, 100, 3}},
     -1},
    {"21 pixels on the y axis starts a tug too",
     {{100, 100, 40, 40, 1, 3}},
     {{110, 110, UP}, {110, 110, LEFT}, {110, 89, LEFT}, {110, 89, LEFT}},
     {{1, 100, 80, 3}},
     -1},
    {"spring-back steps both axes, one frame short of home keeps the fix",
     {{100, 50, 40, 40, 1, 2}},
     {{110, 60, UP}, {110, 60, LEFT}, {135, 70, LEFT}, {135, 70, UP, 24}},
     {{1, 101, 50, 2}},
     -1},
    {"arriving home costs one fix and ends the tug",
     {{100, 50, 40, 40, 1, 2}},
     {{110, 60, UP}, {110, 60, LEFT}, {135, 70, LEFT}, {135, 70, UP, 25}},
     {{1, 100, 50, 1}}},
    {"a fixed cel let go away from home returns and costs one fix without a tug",
     {{100, 100, 40, 40, 1, 3}, {200, 100, 40, 40, 1, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {115, 107, LEFT}, {115, 107, UP, 5}},
     {{1, 100, 100, 2}, {2, 205, 97, 0}}},
    {"a fixed cel dragged back onto its home costs nothing",
     {{100, 100, 40, 40, 1, 3}},
     {{110, 110, UP}, {110, 110, LEFT}, {120, 110, LEFT}, {110, 110, LEFT}, {110, 110, UP, 3}},
     {{1, 100, 100, 3}}},
    {"a press on the background pauses a spring-back on its way",
     {{100, 100, 40, 40, 1, 3}},
     {{110, 110, UP}, {110, 110, LEFT}, {120, 110, LEFT}, {600, 400, UP, 3}, {600, 400, LEFT, 5}},
     {{1, 107, 100, 3}}},
    {"fix 1 is free after one return and then stays where dropped",
     {{100, 100, 40, 40, 1, 1}},
     {{110, 110, UP},
      {110, 110, LEFT},
      {120, 110, LEFT},
      {120, 110, UP, 12},
      {120, 110, LEFT},
      {150, 110, LEFT},
      {150, 110, UP, 40}},
     {{1, 130, 100, 0}}},
    {"fix 9 still moves",
     {{100, 100, 40, 40, 1, 9}},
     {{110, 110, UP}, {110, 110, LEFT}, {115, 110, LEFT}},
     {{1, 105, 100, 9}}},
    {"a negative fix springs back and falls further below 0",
     {{100, 100, 40, 40, 1, -1}},
     {{110, 110, UP}, {110, 110, LEFT}, {105, 115, LEFT}, {105, 115, UP, 6}},
     {{1, 100, 100, -2}}},
    {"a press held since before the first frame grabs nothing until pressed anew",
     {{100, 100, 40, 40, 1, 0}},
     {{110, 110, LEFT}, {130, 130, LEFT}, {130, 130, UP}, {130, 130, LEFT}, {140, 130, LEFT}},
     {{1, 110, 100, 0}}},
    {"moving onto a cel with the button held grabs nothing",
     {{100, 100, 40, 40, 1, 0}},
     {{300, 300, UP}, {300, 300, LEFT}, {110, 110, LEFT}, {120, 120, LEFT}},
     {{1, 100, 100, 0}}},
    {"a drag resumes after a tug, one pixel from home",
     {{100, 100, 50, 50, 1, 2}},
     {{110, 110, UP}, {110, 110, LEFT}, {135, 110, LEFT}, {135, 110, LEFT, 26}},
     {{1, 101, 100, 1}}},
    {"during a tug the group's free cels stay where the tug began",
     {{100, 100, 40, 40, 1, 2}, {200, 100, 40, 40, 1, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {140, 110, LEFT}, {200, 300, LEFT, 5}},
     {{1, 125, 100, 2}, {2, 230, 100, 0}},
     -1},
    {"while the poll fails the group holds still and no tug starts",
     {{100, 100, 40, 40, 1, 5}},
     {{110, 110, UP}, {110, 110, LEFT}, {120, 110, LEFT}, {0, 0, FAILED, 3}},
     {{1, 110, 100, 5}}},
    {"a drag goes on where the pointer comes back after a failed poll",
     {{100, 100, 40, 40, 1, 0}},
     {{110, 110, UP}, {110, 110, LEFT}, {0, 0, FAILED, 3}, {200, 210, LEFT}},
     {{1, 190, 200, 0}}},
};

class Drag : public testing::TestWithParam<DragCase> {};

// Most numbers follow from two rules. A press at 110, 110 on a cel at 100, 100 keeps the offset
// 10, 10, so the pointer at 135, 110 puts the cel at 125, 100. A returning cel moves one pixel per
// frame on each axis: from 125, 60 to a home at 100, 50 the y axis is done after 10 frames, x
// stands at 101 after 24 and at 100 after 25, where the fix drops by one.
TEST_P(Drag, EndsWhereExpected) {
    const DragCase& c = GetParam();
    build(c.cels);
    run(c.polls);
    // Only the cels a case lists are compared.
    for (const Expected& e : c.expected) {
        EXPECT_EQ(posX(scene, e.cel, 0), e.x) << "cel " << e.cel;
        EXPECT_EQ(posY(scene, e.cel, 0), e.y) << "cel " << e.cel;
        EXPECT_EQ(fix(scene, e.cel), e.fix) << "cel " << e.cel;
    }
    EXPECT_EQ(state.tugActive, c.tugActive);
    // This has to be 0 again at the end of every case, also of those in which a cel came home.
    EXPECT_EQ(state.homeReached, 0);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// two cases whose names differ just in spaces or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, Drag, testing::ValuesIn(DRAG_CASES),
                         [](const testing::TestParamInfo<DragCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The hit test alone: the cel rectangle's edges, the transparency rule, offsets.
TEST(CelAtPointer, EdgesTransparencyAndOffsets) {
    // Cel 1 covers x 100 to 109 and y 200 to 219, cel 2 has no width, and cel 3 is hidden.
    build({{100, 200, 10, 20, 1, 0}, {400, 50, 0, 5, 1, 0}, {ABSENT, 0, 10, 10, 1, 0}});
    imageRow(scene.cel[1].image, 0)[0] = 0x00FF00FFu; // top-left pixel: magenta, any top byte
    imageRow(scene.cel[1].image, 0)[1] = 0xFFFF00FEu; // next to it: not quite magenta, opaque
    // Cel 2 has an opaque picture but a recorded width of 0: the record's size decides.
    scene.cel[2].image = createImage(5, 5);
    // k / 5 is the row and k % 5 the column of the 5 by 5 picture.
    for (int32_t k = 0; k < 25; ++k)
        imageRow(scene.cel[2].image, k / 5)[k % 5] = OPAQUE;
    // No frame runs in this test, so the cels are placed by hand before the first probe.
    placeCels(scene, state);
    // Marker values, to show that the hit test does not write a hidden cel's offsets.
    grabDx(scene, 3) = 77;
    grabDy(scene, 3) = 88;

    struct Probe {
        int32_t x, y, hit;
    };
    // The far edges are exclusive: 109 and 219 hit, 110 and 220 miss. 100, 200 falls on the
    // magenta pixel and 101, 200 on the opaque one beside it. The last probe must stay 5, 5,
    // because the checks after the loop expect its offsets.
    const Probe probes[] = {
        {100, 200, 0}, {101, 200, 1}, {109, 219, 1}, {99, 210, 0}, {110, 210, 0},
        {105, 199, 0}, {105, 220, 0}, {400, 50, 0},  {5, 5, 0},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(celAtPointer(scene, p.x, p.y), p.hit) << p.x << "," << p.y;
        // Every shown cel's offset is fresh whatever was hit, far cels and empty ones too.
        EXPECT_EQ(grabDx(scene, 1), p.x - 100);
        EXPECT_EQ(grabDy(scene, 1), p.y - 200);
        EXPECT_EQ(grabDx(scene, 2), p.x - 400);
        EXPECT_EQ(grabDy(scene, 2), p.y - 50);
        EXPECT_EQ(grabDx(scene, 3), 77); // hidden: untouched
        EXPECT_EQ(grabDy(scene, 3), 88);
    }
    // A failed poll's -1 in either coordinate hits nothing and leaves the offsets alone.
    EXPECT_EQ(celAtPointer(scene, -1, 210), 0);
    EXPECT_EQ(celAtPointer(scene, 105, -1), 0);
    // Still the offsets of the last probe, -95 and -195.
    EXPECT_EQ(grabDx(scene, 1), 5 - 100);
    EXPECT_EQ(grabDy(scene, 1), 5 - 200);
}

// The first frame of a press on a group with a fixed cel asks the playlist and starts a
// track when none plays; every later frame of the drag asks again but starts nothing.
TEST(DragMusic, StartsOnlyInTheFirstFrameOfAPressWhenNothingPlays) {
    // The static folder outlives one pass of the test body, and the count check keeps a repeated
    // pass from opening a second track, which would break the exact count of 1 below.
    static TempDir dir;
    writeFile(dir.file("a.mp3"), "x");
    if (trackCount() == 0) openTrack(1, dir.file("a.mp3"));
    ASSERT_EQ(trackCount(), 1);

    // One cel for each answer: group 1 has a fixed cel, group 2 only a free one, group 3 only a
    // locked one.
    build({{100, 100, 40, 40, 1, 3}, {300, 100, 40, 40, 2, 0}, {400, 100, 40, 40, 3, 10}});
    nullMediaReset();
    run({{110, 110, UP}, {110, 110, LEFT}});
    // Both lines come from the frame of the press; the frame before it, with the button up, logs
    // nothing.
    EXPECT_STREQ(nullMediaLog(), "status\nplay SND1\n");

    nullMediaReset();
    // The button is still down from the run before, so these two frames continue that drag and
    // each logs one query.
    run({{112, 110, LEFT}, {114, 110, LEFT}});
    EXPECT_STREQ(nullMediaLog(), "status\nstatus\n");

    nullMediaReset();
    nullMediaSetPlaying(0x1, true);
    // The frame with the button up ends the old drag, which makes the next one a new press. With a
    // track playing it asks but starts nothing.
    run({{114, 110, UP}, {114, 110, LEFT}});
    EXPECT_STREQ(nullMediaLog(), "status\n");
    nullMediaSetPlaying(0x1, false);

    // A group without a fixed cel, and a locked cel that never moves, ask nothing.
    nullMediaReset();
    // The first poll also lets go of cel 1. The pointer then drags cel 2, at x 300 to 339, and
    // presses on cel 3, at 400 to 439.
    run({{310, 110, UP}, {310, 110, LEFT}, {320, 110, LEFT}, {410, 110, UP}, {410, 110, LEFT}});
    EXPECT_STREQ(nullMediaLog(), "");
}

} // namespace
