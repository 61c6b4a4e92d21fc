// A scene dropped on the window: the program runs again on it, or says in one line why not
// and goes on with the running scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/null/null_input.h"
#include "stage/scene_drop.h"
#include "tests/archive_maker.h"
#include "tests/support.h"

namespace {

struct Case {
    const char* dropped; // in the test's folder
    const char* err;     // all of standard error, with the folder's path for "@"
};

std::string filled(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text)
        out += c == '@' ? folder : std::string(1, c);
    return out;
}

TEST(Drop, RunsAgainOnASceneAndKeepsTheRunningOneOtherwise) {
    TempDir dir;
    writeFile(dir.file("scene/Quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("scene.zip"), archivemaker::make({{"s/quondata.dk", "scene"}}));
    writeFile(dir.file("hostile.zip"),
              archivemaker::make({{"quondata.dk", "scene"}, {"../x.bmp", "x"}}));
    writeFile(dir.file("notes.txt"), "text");
    writeFile(dir.file("empty/readme.txt"), "no scene");
    writeFile(dir.file("shelf/one/quondata.dk"), "scene");
    // clang-format off
    const Case cases[] = {
        {"scene", "restart on -- @/scene\n"},
        {"scene/Quondata.dk", "restart on -- @/scene/Quondata.dk\n"},
        {"scene.zip", "restart on -- @/scene.zip\n"},
        {"shelf", "restart on -- @/shelf\n"}, // a collection: its chooser
        {"empty", "dolvan: empty: a folder without a scene file (quondata.dk)\n"},
        {"notes.txt", "dolvan: notes.txt: not a scene file (quondata.dk) or an archive that dolvan reads (zip, lzh, 7z, tar, tar.gz)\n"},
        {"hostile.zip", "dolvan: hostile.zip: ../x.bmp names a place outside the archive\n"},
        {"gone", "dolvan: gone: no such file or folder\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ChildResult run = runInChild(
            [&] {
                nullDrop(c.dropped);
                takeDroppedScene();
                while (dropBeingChecked()) // an archive is read through beside the frames
                    takeDroppedScene();
                takeDroppedScene(); // a drop is taken once
            },
            dir.path);
        EXPECT_EQ(run.exitStatus, 0) << c.dropped;
        EXPECT_EQ(run.standardError, filled(c.err, dir.path)) << c.dropped;
    }
}

// A big archive is read through beside the frames: the frame loop gets the window back at
// once, frame after frame, until the check ends and the program runs again on it.
TEST(Drop, FramesGoOnWhileABigArchiveIsChecked) {
    TempDir dir;
    std::string zeros(size_t(256) << 20, '\0');
    writeFile(dir.file("big.tar.gz"),
              archivemaker::make({{"quondata.dk", "scene"}, {"unused.bin", zeros}}, "ustar",
                                 nullptr, "gzip"));
    zeros.clear();
    zeros.shrink_to_fit();
    ChildResult run = runInChild(
        [&] {
            nullDrop("big.tar.gz");
            // The restart ends this process: the frames are told of as they come.
            int32_t frames = 0;
            for (takeDroppedScene(); dropBeingChecked(); takeDroppedScene())
                if (++frames == 2) std::fprintf(stderr, "frames went on\n");
        },
        dir.path);
    EXPECT_EQ(run.standardError, "frames went on\nrestart on -- " + dir.path + "/big.tar.gz\n");
}

} // namespace
