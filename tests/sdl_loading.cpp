// A long loading in the SDL window: the title bar tells how far it has come only once it has
// lasted half a second, and the close button ends it, though not a close from before it began.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/input.h"
#include "platform/sdl/test_hooks/sdl_test_hooks.h"
#include "platform/window.h"
#include "tests/support.h"

namespace {

class Loading : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openTestWindow()); }
};

TEST_F(Loading, TitleShowsProgressAfterHalfASecondAndFinishingRestoresIt) {
    // The program file's name, without folder or extension, and the scene's folder: the
    // working directory's last part.
    const std::string name = sdlTestWindowTitle();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(name, "sdl_loading - " + std::string(std::strrchr(here, '/') + 1));
    loadingProgress(1, 10); // the loading begins here: far less than half a second ago
    EXPECT_EQ(sdlTestWindowTitle(), name);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    loadingProgress(3, 10);
    EXPECT_EQ(sdlTestWindowTitle(), name + " - loading 3 of 10");
    loadingProgress(4, 10);
    EXPECT_EQ(sdlTestWindowTitle(), name + " - loading 4 of 10");
    loadingFinished();
    EXPECT_EQ(sdlTestWindowTitle(), name);
}

TEST_F(Loading, ACloseFromBeforeTheLoadingIsForgottenOneDuringItEndsWithZero) {
    EXPECT_EXIT(
        {
            sdlTestPushClose();
            pollPointer(); // takes the close in before the loading begins
            loadingProgress(0, 2);
            std::fprintf(stderr, "went on after the early close\n");
            sdlTestPushClose();
            loadingProgress(1, 2); // must take the window's events in itself
            std::fprintf(stderr, "went on after the close during loading\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "went on after the early close\n$");
}

} // namespace
