// The program's end on the SDL back end with a track playing: the exit status given, and all
// that was written to files and standard error there, with no sound left to finish.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/scene_files.h"
#include "platform/media.h"
#include "platform/window.h"
#include "tests/support.h"

TEST(SdlEnd, EndsWithItsStatusAndEverythingWrittenWhileATrackPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    const std::string written = dir.file("written.txt");
    ChildResult child = runInChild([&] {
        if (!openTestWindow()) _exit(90);
        holdInMemory("tune.mp3", readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3"));
        useSceneFiles(&MEMORY_FILES);
        mediaStart();
        mediaOpen(1, lookUpSceneFile("tune.mp3").c_str());
        mediaPlay(1);
        if (mediaPlayingTrack() != 1) _exit(91);
        // Held in the C library's buffers until the end: a file and standard error.
        std::FILE* file = std::fopen(written.c_str(), "w");
        if (!file) _exit(92);
        std::fputs("every byte of it", file);
        std::setvbuf(stderr, nullptr, _IOFBF, 4096);
        std::fputs("the report", stderr);
        endProgram(5);
    });
    EXPECT_EQ(child.exitStatus, 5);
    EXPECT_EQ(child.standardError, "the report");
    EXPECT_EQ(readFile(written), "every byte of it");
}
