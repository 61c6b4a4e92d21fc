// The SDL window on SDL's dummy video driver, with events pushed through SDL's queue: keys,
// the close command, the key wait, the pointer and presenting only what changed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/text.h"
#include "platform/button_press.h"
#include "platform/input.h"
#include "platform/key_queue.h"
#include "platform/sdl/test_hooks/sdl_test_hooks.h"
#include "platform/window.h"
#include "tests/support.h"

namespace {

std::string drainKeys() {
    std::string keys;
    for (KeyText key = pollKey(); key.length != 0; key = pollKey())
        keys.append(reinterpret_cast<const char*>(key.bytes), size_t(key.length));
    return keys;
}

std::string twoBytes(int32_t number) {
    return std::string{char(255), char(number)};
}

// The window at 640 x 480 times scale, its new size taken in.
void windowAtScale(int32_t scale) {
    sdlTestResize(640 * scale, 480 * scale);
    pollKey();
}

class Surface : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(openTestWindow());
        sdlTestWatchSends();
    }
    void SetUp() override {
        ASSERT_TRUE(sdlTestHasWindow());
        drainKeys();
        clearKeyQueue();
    }
};

TEST_F(Surface, QueueKeepsTheLastFifteenKeysOldestFirst) {
    for (char c = 'a'; c < 'a' + 20; ++c)
        sdlTestPushText(std::string(1, c).c_str());
    EXPECT_EQ(drainKeys(), "fghijklmnopqrst");
    EXPECT_EQ(pollKey().length, 0);
}

TEST_F(Surface, KeysBecomeTheirCodes) {
    struct Case {
        const char* name;
        int32_t modifiers;
        std::string expected;
    } cases[] = {
        {"Up", 0, twoBytes(72)},
        {"Down", 0, twoBytes(80)},
        {"Left", 0, twoBytes(75)},
        {"Right", 0, twoBytes(77)},
        {"Home", 0, twoBytes(71)},
        {"End", 0, twoBytes(79)},
        {"PageUp", 0, twoBytes(73)},
        {"PageDown", 0, twoBytes(81)},
        {"Insert", 0, twoBytes(82)},
        {"Delete", 0, twoBytes(83)},
        {"F1", 0, twoBytes(59)},
        {"F10", 0, twoBytes(68)},
        {"F11", 0, twoBytes(133)},
        {"F12", 0, twoBytes(134)},
        {"Keypad 8", 0, twoBytes(72)},
        {"Keypad 8", TEST_MOD_NUM, ""}, // digit comes as text
        {"Return", 0, "\r"},
        {"Backspace", 0, "\b"},
        {"Tab", 0, "\t"},
        {"Escape", 0, "\x1b"},
        {"C", TEST_MOD_CTRL, "\x03"},
        {"A", 0, ""}, // its character comes as text
        {"Left Shift", 0, ""},
        {"Right Ctrl", 0, ""},
        {"Left Alt", 0, ""},
        {"CapsLock", 0, ""},
        {"Numlock", 0, ""},
        {"ScrollLock", 0, ""},
    };
    for (const Case& c : cases) {
        sdlTestPushKey(c.name, false, c.modifiers);
        EXPECT_EQ(drainKeys(), c.expected) << c.name;
    }
}

TEST_F(Surface, TypedTextAndRepeatsCount) {
    sdlTestPushText("Az");
    sdlTestPushText("\xC3\xA9");     // é, Latin-1 E9
    sdlTestPushText("\xE2\x82\xAC"); // the euro sign has no Latin-1 code
    sdlTestPushKey("Up");
    sdlTestPushKey("Up", true);
    EXPECT_EQ(drainKeys(), "Az\xE9" + twoBytes(72) + twoBytes(72));
}

TEST_F(Surface, CloseCommandIsTheKey6BFFAndTheWindowStaysOpen) {
    sdlTestPushClose();
    EXPECT_EQ(drainKeys(), "\xFFk");
    EXPECT_TRUE(sdlTestHasWindow());
}

// A drop becomes one path for the frame loop, the first of several dropped together, and is
// taken once; a path too long for the caller's room is dropped, never cut.
TEST_F(Surface, DropsBecomeTheirFirstPathTakenOnce) {
    char path[64];
    EXPECT_FALSE(takeDroppedPath(path, sizeof path));
    const char* two[] = {"/scenes/Summer dolls.zip", "/scenes/other"};
    sdlTestPushDrop(two, 2);
    ASSERT_TRUE(takeDroppedPath(path, sizeof path));
    EXPECT_STREQ(path, two[0]);
    EXPECT_FALSE(takeDroppedPath(path, sizeof path));
    const char* folder[] = {"/scenes/caf\xc3\xa9"};
    sdlTestPushDrop(folder, 1);
    sdlTestPushText("k");
    EXPECT_EQ(drainKeys(), "k") << "keys pass a waiting drop by";
    ASSERT_TRUE(takeDroppedPath(path, sizeof path));
    EXPECT_STREQ(path, folder[0]);
    sdlTestPushDrop(two, 1);
    EXPECT_FALSE(takeDroppedPath(path, 10));
    EXPECT_FALSE(takeDroppedPath(path, sizeof path));
}

// Pushes a key from another thread after a delay unless cancelled: the rescue for a wait
// that would otherwise never end.
struct LateKey {
    std::mutex lock;
    std::condition_variable cancelled;
    bool cancel = false;
    std::thread thread;
    explicit LateKey(int ms) {
        thread = std::thread([this, ms] {
            std::unique_lock<std::mutex> hold(lock);
            if (!cancelled.wait_for(hold, std::chrono::milliseconds(ms), [this] { return cancel; }))
                sdlTestPushText("R");
        });
    }
    ~LateKey() {
        {
            std::lock_guard<std::mutex> hold(lock);
            cancel = true;
        }
        cancelled.notify_all();
        thread.join();
    }
};

TEST_F(Surface, KeyWaitEndsAtOnceOnAWaitingKeyAndLeavesItQueued) {
    sdlTestPushText("x");
    {
        LateKey rescue(5000);
        waitForKey();
        // Ended by "x", not by the late key, and "x" is still there.
        EXPECT_EQ(drainKeys(), "x");
    }
    // A key already seen by a wait does not end the next one: it waits for a new key.
    sdlTestPushText("y");
    waitForKey();
    {
        LateKey rescue(300);
        waitForKey();
    }
    EXPECT_EQ(drainKeys(), "yR");
}

TEST_F(Surface, PointerReportsOnlyWhenFocusedAndInside) {
    auto expectFailed = [](const char* why) {
        PointerPoll p = pollPointer();
        EXPECT_EQ(p.status, 1) << why;
        for (int32_t v : {p.x, p.y, p.wheel, p.buttons, p.clip})
            EXPECT_EQ(v, -1) << why;
    };
    sdlTestPushFocus(true);
    sdlTestPushEnter(true);
    sdlTestPushMotion(100, 200);
    sdlTestPushButton(1, true);
    PointerPoll p = pollPointer();
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    EXPECT_EQ(p.buttons, 1);
    EXPECT_EQ(p.clip, 0);
    int32_t wheel = p.wheel;
    sdlTestPushWheel(2);
    sdlTestPushButton(3, true);
    sdlTestPushButton(2, true);
    p = pollPointer();
    EXPECT_EQ(p.wheel, wheel + 2);
    EXPECT_EQ(p.buttons, 1 | 2 | 4);
    sdlTestPushButton(2, false);

    sdlTestPushFocus(false);
    expectFailed("another window active");
    sdlTestPushFocus(true);
    EXPECT_EQ(pollPointer().buttons, 0) << "buttons held across a focus change read as up";
    sdlTestPushButton(1, true);
    EXPECT_EQ(pollPointer().buttons, 1);

    for (auto [x, y] : {std::pair{640, 10}, {-1, 10}, {10, 480}, {10, -1}}) {
        sdlTestPushMotion(x, y); // dragged out with the button held
        expectFailed("outside the client area");
    }
    sdlTestPushMotion(639, 479);
    EXPECT_EQ(pollPointer().status, 0);
    sdlTestPushEnter(false);
    expectFailed("pointer left the window");
    sdlTestPushEnter(true);
    sdlTestPushButton(1, false);
    EXPECT_EQ(pollPointer().buttons, 0);
}

// The window resized under a pointer that stays where it is: the poll reads the page pixel
// under it at the new size; the page at the largest whole multiple that fits, centred, or
// shrunk to the largest size of its shape when not even 1x fits; beside the page, no pointer.
TEST_F(Surface, PointerMapsToThePagePixelUnderItAtEveryWindowSize) {
    sdlTestPushFocus(true);
    sdlTestPushEnter(true);
    struct Case {
        int32_t width, height; // of the window
        int32_t x, y;          // window pixel under the pointer
        int32_t pageX, pageY;  // what the poll reads; -1 for none
    };
    // clang-format off
    const Case cases[] = {
        {640, 480, 300, 200, 300, 200},
        {1280, 960, 301, 201, 150, 100},    // 2x: each page pixel a 2 x 2 square
        {1300, 1000, 301, 201, 145, 90},    // 2x, the page at (10, 20)
        {1300, 1000, 9, 201, -1, -1},       // left of the page, on the black
        {1300, 1000, 1290, 201, -1, -1},    // right of it
        {2000, 1500, 1000, 750, 320, 240},  // 3x, the page at (40, 30)
        {600, 400, 299, 399, 319, 478},     // shrunk to 533 x 400 at (33, 0)
        {600, 400, 32, 0, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        sdlTestResize(640, 480);
        pollPointer();
        sdlTestPushMotion(c.x, c.y); // at the old size: mapped only when polled
        sdlTestResize(c.width, c.height);
        PointerPoll p = pollPointer();
        EXPECT_EQ(p.x, c.pageX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.pageY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
    sdlTestResize(640, 480);
    pollPointer();
}

// The page's place at window sizes of odd and even widths and heights, at 1x, 2x and shrunk:
// the picture sent lies centred (an odd pixel left over goes right or below), black
// around it, and the pointer maps its corners to the page's corners and the pixels just
// beside it to none.
TEST_F(Surface, ThePageLiesCentredAtEveryWindowSize) {
    sdlTestPushFocus(true);
    sdlTestPushEnter(true);
    const struct {
        int32_t width, height; // of the window
        TestBox page;          // where the page lies on it
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},      {641, 481, {0, 0, 640, 480}},
        {643, 483, {1, 1, 640, 480}},      {642, 485, {1, 2, 640, 480}},
        {1281, 963, {0, 1, 1280, 960}},    {1283, 962, {1, 1, 1280, 960}},
        {1300, 1001, {10, 20, 1280, 960}}, {600, 400, {33, 0, 533, 400}}, // shrunk
        {601, 400, {34, 0, 533, 400}},     {599, 401, {32, 0, 534, 401}},
        {500, 600, {0, 112, 500, 375}},    {501, 601, {0, 113, 501, 375}},
    };
    selectPages(0, 0);
    fillBox(0, 0, 639, 479, 0xFF8040C0u); // one colour: shrunk too, every pixel as the page's
    for (const auto& c : cases) {
        sdlTestResize(c.width, c.height);
        pollKey(); // takes the size in, and presents the page on it
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        for (TestWindow which : {TEST_WINDOW_AS_SENT, TEST_WINDOW_SURFACE}) {
            TestBox lit = sdlTestLitBox(which);
            EXPECT_EQ(lit.x, c.page.x) << size;
            EXPECT_EQ(lit.y, c.page.y) << size;
            EXPECT_EQ(lit.width, c.page.width) << size;
            EXPECT_EQ(lit.height, c.page.height) << size;
            EXPECT_EQ(sdlTestWindowMismatches(which), 0) << size;
        }
        int32_t right = c.page.x + c.page.width - 1, bottom = c.page.y + c.page.height - 1;
        // Shrunk, a window pixel maps to the page pixel under its left and top edges: the last
        // one's lie in page pixel 638 and 478.
        bool shrunk = c.page.width < 640;
        const struct {
            int32_t x, y, pageX, pageY; // window pixel, page pixel it maps to (-1: none)
        } points[] = {
            {c.page.x, c.page.y, 0, 0},
            {right, bottom, shrunk ? 638 : 639, shrunk ? 478 : 479},
            {c.page.x - 1, c.page.y, -1, -1},
            {c.page.x, c.page.y - 1, -1, -1},
            {right + 1, bottom, -1, -1},
            {right, bottom + 1, -1, -1},
        };
        for (const auto& p : points) {
            if (p.x < 0 || p.y < 0 || p.x >= c.width || p.y >= c.height) continue;
            sdlTestPushMotion(p.x, p.y);
            PointerPoll poll = pollPointer();
            EXPECT_EQ(poll.x, p.pageX) << size << " at " << p.x << "," << p.y;
            EXPECT_EQ(poll.y, p.pageY) << size << " at " << p.x << "," << p.y;
        }
    }
    windowAtScale(1);
    fillBox(0, 0, 639, 479, 0xFF000000u);
}

// A tap: press and release both between two polls. The poll after reads the button down,
// the one after that up; a press held across polls reads down in each, as before.
TEST_F(Surface, TapBetweenPollsReadsDownOnceThenUp) {
    sdlTestPushFocus(true);
    sdlTestPushEnter(true);
    sdlTestPushMotion(50, 60);
    pollPointer();
    sdlTestPushButton(3, true);
    sdlTestPushButton(3, false);
    EXPECT_EQ(pollPointer().buttons, 2) << "right tap";
    EXPECT_EQ(pollPointer().buttons, 0) << "the poll after the tap";
    sdlTestPushButton(1, true);
    sdlTestPushButton(1, false);
    sdlTestPushButton(1, true);
    EXPECT_EQ(pollPointer().buttons, 1) << "tap, then a press that is held";
    EXPECT_EQ(pollPointer().buttons, 1) << "still held";
    sdlTestPushButton(3, true);
    sdlTestPushButton(3, false);
    sdlTestPushButton(1, false);
    EXPECT_EQ(pollPointer().buttons, 2) << "held left let go, right tapped";
    sdlTestPushButton(1, true);
    sdlTestPushButton(1, false);
    sdlTestPushFocus(false);
    sdlTestPushFocus(true);
    EXPECT_EQ(pollPointer().buttons, 0) << "a tap before a focus change is cleared like a press";
}

// One finger is the left button at its place: the poll after it lands shows it there with the
// button up (so the grab pass looks under it first), then down until it is lifted; a tap
// between polls reads up, down, up. Other fingers, and SDL's mouse events made of touches,
// change nothing. The place maps to page pixels as the mouse's does, at every window size.
TEST_F(Surface, OneFingerIsTheLeftButtonWhereItLands) {
    sdlTestPushFocus(false);
    sdlTestPushEnter(false);
    pollPointer();
    sdlTestPushFinger(TEST_FINGER_DOWN, 7, 0.25f, 0.5f); // a touch brings focus and the pointer
    PointerPoll p = pollPointer();
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.x, 160);
    EXPECT_EQ(p.y, 240);
    EXPECT_EQ(p.buttons, 0) << "landing: the pointer is there before the press";
    EXPECT_EQ(pollPointer().buttons, 1);
    sdlTestPushFinger(TEST_FINGER_DOWN, 8, 0.9f, 0.9f); // a second finger
    sdlTestPushFinger(TEST_FINGER_MOVE, 8, 0.9f, 0.9f);
    sdlTestPushFinger(TEST_FINGER_MOVE, 7, 0.5f, 0.25f);
    p = pollPointer();
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 120);
    EXPECT_EQ(p.buttons, 1) << "dragged, the second finger ignored";
    sdlTestPushFinger(TEST_FINGER_UP, 8, 0.9f, 0.9f);
    EXPECT_EQ(pollPointer().buttons, 1) << "lifting the other finger lets nothing go";
    sdlTestPushFinger(TEST_FINGER_UP, 7, 0.5f, 0.25f);
    p = pollPointer();
    EXPECT_EQ(p.buttons, 0);
    EXPECT_EQ(p.x, 320) << "the pointer stays where the finger left";

    sdlTestPushFinger(TEST_FINGER_DOWN, 9, 0.1f, 0.1f);
    sdlTestPushFinger(TEST_FINGER_UP, 9, 0.1f, 0.1f);
    const int32_t tap[] = {0, 1, 0};
    for (int32_t expected : tap)
        EXPECT_EQ(pollPointer().buttons, expected) << "a tap between polls";

    sdlTestResize(1280, 960);
    pollPointer();
    sdlTestPushFinger(TEST_FINGER_DOWN, 10, 221.0f / 1280, 101.0f / 960);
    p = pollPointer();
    EXPECT_EQ(p.x, 110) << "2x";
    EXPECT_EQ(p.y, 50);
    sdlTestPushFinger(TEST_FINGER_UP, 10, 221.0f / 1280, 101.0f / 960);
    sdlTestResize(640, 480);
    pollPointer();
    pollPointer();
}

// A press from the page's controls is seen down in one poll and up in the next, also while
// the pointer is off the window, so that the frame loop sees both edges every time.
TEST_F(Surface, PagePressesAreSeenDownThenUpWherever) {
    sdlTestPushFocus(true);
    sdlTestPushEnter(false);
    pollPointer();
    for (int32_t round = 0; round < 2; ++round) {
        pushButtonPress(2);
        PointerPoll p = pollPointer();
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.buttons, 2);
        EXPECT_EQ(p.x, -1);
        p = pollPointer();
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.buttons, 0);
        EXPECT_EQ(pollPointer().status, 1) << "then the poll fails as before";
    }
    sdlTestPushEnter(true);
    sdlTestPushMotion(30, 40);
    sdlTestPushButton(1, true);
    pollPointer();
    pushButtonPress(2);
    EXPECT_EQ(pollPointer().buttons, 3) << "inside: with the buttons held";
    pushButtonPress(2); // pressed again before the first was seen up
    const int32_t seen[] = {1, 3, 1, 1};
    for (int32_t expected : seen)
        EXPECT_EQ(pollPointer().buttons, expected) << "the first let go, then the second";
    sdlTestPushButton(1, false);
    pollPointer();
}

// The window gets a new picture only when what it must show changed, however the visible
// page came by its pixels.
TEST_F(Surface, PresentsOnlyWhatChanged) {
    auto drawPage = [](int32_t page, uint32_t dot) {
        selectPages(page, 1 - page);
        fillBox(0, 0, 639, 479, 0xFF000000u);
        fillBox(5, 5, 5, 5, dot);
    };
    drawPage(0, 0xFF000000u);
    selectPages(1, 0);
    pollKey(); // takes in the events so far
    int32_t before = sdlTestPresentCount();
    drawPage(1, 0xFF000000u); // the same drawing: the same pixels
    selectPages(0, 1);
    EXPECT_EQ(sdlTestPresentCount(), before);
    selectPages(1, 1);
    fillBox(0, 0, 639, 479, 0xFF000000u); // other drawing, still the same pixels
    selectPages(0, 0);
    EXPECT_EQ(sdlTestPresentCount(), before);
    drawPage(1, 0xFF00FF00u); // a green dot
    selectPages(0, 1);
    EXPECT_EQ(sdlTestPresentCount(), before + 1);
    selectPages(0, 0);
    EXPECT_EQ(sdlTestPresentCount(), before + 2);
    drawPage(1, 0xFF000000u);
    pagePixels(1)[1234] = 0xFF0000FFu; // written directly
    selectPages(0, 1);
    EXPECT_EQ(sdlTestPresentCount(), before + 3);
    sdlTestPushExpose();
    pollPointer(); // any poll takes the event in
    EXPECT_EQ(sdlTestPresentCount(), before + 4);
    selectPages(1, 1); // start-up style: what is written on the visible page shows at once
    setTextGrid(80, 30);
    EXPECT_EQ(sdlTestPresentCount(), before + 4); // the grid's clear is not shown by itself
    printText("hi", 2, false);
    EXPECT_EQ(sdlTestPresentCount(), before + 5);
}

// An image of w x h pixels, colour where opaque(x, y) says, else transparent.
Image* patternImage(int32_t w, int32_t h, bool (*opaque)(int32_t x, int32_t y), uint32_t colour) {
    Image* image = createImage(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            imageRow(image, y)[x] = opaque(x, y) ? colour : TRANSPARENT_COLOUR;
    return image;
}

// Copies of one cel side by side, all dragged by (dx, dy) a frame.
struct Drag {
    const char* what;
    Image* cel;
    int32_t x, y;          // the first copy's place at frame 0
    int32_t copies, apart; // how many, and from one copy's left to the next's
    int32_t dx, dy;
};

// Frame after frame of a drag at the window's present size, as the frame loop draws them: the
// work page green with the cels on it, then shown; after each frame but the first two (the
// window's first picture of this size), check(frame) on the present it made.
template <typename Check> void dragFrames(const Drag& d, int32_t frames, Check check) {
    for (int32_t k = 0; k < frames; ++k) {
        int32_t work = k % 2;
        selectPages(work, 1 - work); // shows the frame before
        if (k >= 2) check(k);
        fillBox(0, 0, 639, 479, 0xFF00FF00u);
        for (int32_t c = 0; c < d.copies; ++c)
            drawTransparent(d.x + d.apart * c + d.dx * k, d.y + d.dy * k, d.cel);
    }
}

bool ellipse(int32_t x, int32_t y) {
    double u = (x - 29.5) / 30, v = (y - 39.5) / 40;
    return u * u + v * v < 1;
}

// A drag of one cel, frame after frame, at 1x and 2x: each present compares only the box
// the cel left and entered, sends little more than the pixels that changed, and leaves the
// window showing the page.
TEST_F(Surface, ADraggedCelSendsAboutWhatChanged) {
    constexpr int32_t W = 60, H = 80, DX = 3, DY = 2;
    Image* cel = patternImage(W, H, ellipse, 0xFF2040C0u); // one colour: only its edges change
    for (int32_t scale : {1, 2}) {
        windowAtScale(scale);
        dragFrames(Drag{"one cel", cel, 100, 50, 1, 0, DX, DY}, 12, [&](int32_t k) {
            TestPresent sent = sdlTestLastPresent();
            EXPECT_GT(sent.changed, 0) << scale << "x, frame " << k;
            EXPECT_LE(sent.sent, 3 * sent.changed) << scale << "x, frame " << k;
            EXPECT_LE(sent.compared, (W + DX) * (H + DY)) << scale << "x, frame " << k;
            EXPECT_EQ(sdlTestWindowMismatches(), 0) << scale << "x, frame " << k;
        });
    }
    windowAtScale(1);
    freeImage(cel);
}

bool firstThree(int32_t x, int32_t) {
    return x < 3;
}
bool dotEvery8(int32_t x, int32_t y) {
    return x % 8 == 0 && y % 8 == 0;
}
bool checkers(int32_t x, int32_t y) {
    return (x + y) % 2 == 0;
}

// Whatever a frame changes, the window ends up as the page, both as the surface holds it and
// as the window system was sent it: every pixel copied into the picture is also sent. The
// patterns reach each way the changes are gathered: a few boxes; more stretches open in one
// row than the gathering keeps at once; more boxes than one present sends (then the changed
// boxes go whole); more separate boxes than a page keeps apart (then they are joined); and
// every pixel of a box changed.
TEST_F(Surface, EveryDrawingLeavesTheWindowAsSentEqualToThePage) {
    enum Gathered { FEW_BOXES, OVER_64_OPEN, OVER_512_BOXES };
    const struct {
        Drag drag;
        Gathered gathered;
    } cases[] = {
        {{"one cel", patternImage(60, 80, ellipse, 0xFF2040C0u), 100, 50, 1, 0, 3, 2}, FEW_BOXES},
        // Side by side, their boxes touching: one changed box, 80 stretches in each of its rows.
        {{"80 small cels in one row", patternImage(8, 2, firstThree, 0xFFC02040u), 0, 200, 80, 8, 0,
          3},
         OVER_64_OPEN},
        // Apart: every cel its own changed box, far more than a page's changes hold.
        {{"80 separate cels in one row", patternImage(3, 2, firstThree, 0xFFC02040u), 0, 200, 80, 5,
          0, 3},
         FEW_BOXES},
        {{"a cel of scattered dots", patternImage(400, 200, dotEvery8, 0xFFFFFFFFu), 50, 50, 1, 0,
          1, 1},
         OVER_512_BOXES},
        {{"a checkerboard", patternImage(64, 64, checkers, 0xFF000000u), 300, 300, 1, 0, 1, 0},
         FEW_BOXES},
    };
    for (const auto& c : cases) {
        for (int32_t scale : {1, 2}) {
            windowAtScale(scale);
            dragFrames(c.drag, 8, [&](int32_t k) {
                TestPresent sent = sdlTestLastPresent();
                if (c.gathered == OVER_64_OPEN) {
                    EXPECT_GT(sent.boxes, 64) << c.drag.what << ": gathered";
                }
                if (c.gathered == OVER_512_BOXES) {
                    EXPECT_EQ(sent.sent, sent.compared) << c.drag.what << ": the boxes whole";
                }
                EXPECT_EQ(sdlTestWindowMismatches(TEST_WINDOW_AS_SENT), 0)
                    << c.drag.what << ", " << scale << "x, frame " << k;
                EXPECT_EQ(sdlTestWindowMismatches(TEST_WINDOW_SURFACE), 0)
                    << c.drag.what << ", " << scale << "x, frame " << k;
            });
        }
        freeImage(c.drag.cel);
    }
    windowAtScale(1);
}

} // namespace
