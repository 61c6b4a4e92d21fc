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

class Surface : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openTestWindow()); }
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

// A drag of one cel, frame after frame, at 1x and 2x: each present compares only the box
// the cel left and entered, sends little more than the pixels that changed, and leaves the
// window showing the page.
TEST_F(Surface, ADraggedCelSendsAboutWhatChanged) {
    constexpr int32_t W = 60, H = 80, DX = 3, DY = 2;
    Image* cel = createImage(W, H);
    for (int32_t y = 0; y < H; ++y) // an ellipse in one colour: only its edges change
        for (int32_t x = 0; x < W; ++x) {
            double u = (x - 29.5) / 30, v = (y - 39.5) / 40;
            imageRow(cel, y)[x] = u * u + v * v < 1 ? 0xFF2040C0u : TRANSPARENT_COLOUR;
        }
    for (int32_t scale : {1, 2}) {
        sdlTestResize(640 * scale, 480 * scale);
        pollKey(); // takes the size in
        for (int32_t k = 0; k < 12; ++k) {
            int32_t work = k % 2;
            selectPages(work, 1 - work); // shows the frame before
            if (k >= 2) {
                TestPresent sent = sdlTestLastPresent();
                EXPECT_GT(sent.changed, 0) << scale << "x, frame " << k;
                EXPECT_LE(sent.sent, 3 * sent.changed) << scale << "x, frame " << k;
                EXPECT_LE(sent.compared, (W + DX) * (H + DY)) << scale << "x, frame " << k;
                EXPECT_EQ(sdlTestWindowMismatches(), 0) << scale << "x, frame " << k;
            }
            fillBox(0, 0, 639, 479, 0xFF00FF00u);
            drawTransparent(100 + DX * k, 50 + DY * k, cel);
        }
    }
    sdlTestResize(640, 480);
    pollKey();
    freeImage(cel);
}

} // namespace
