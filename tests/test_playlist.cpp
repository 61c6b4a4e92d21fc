// The playlist: aliases, the repeatable pick, the status question and the missing-track stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "music/playlist.h"
#include "platform/media.h"
#include "platform/null/null_input.h"
#include "platform/null/null_media.h"
#include "tests/support.h"

namespace {

// The playlist and its generator are process state that only grows. Every case that opens
// tracks or draws runs in a child, so each starts from a fresh program's state, and hands
// its findings back on standard error.
std::string inFreshProgram(const std::function<std::string()>& body) {
    ChildResult child = runInChild([&] { std::fputs(body().c_str(), stderr); });
    EXPECT_EQ(child.exitStatus, 0) << child.standardError;
    return child.standardError;
}

// Opens tracks 1..count, each on an existing file of the folder.
void openTracks(const TempDir& dir, int32_t count) {
    for (int32_t n = 1; n <= count; ++n) {
        std::string name = dir.file("t" + std::to_string(n) + ".mp3");
        writeFile(name, "ID3");
        openTrack(n, name);
    }
}

std::string picks(int32_t draws) {
    std::string text;
    for (int32_t k = 0; k < draws; ++k)
        text += std::to_string(pickTrack()) + " ";
    return text;
}

TEST(Playlist, AliasIsSndAndUpperCaseHexWithoutLeadingZeros) {
    const struct {
        int32_t number;
        const char* alias;
    } cases[] = {{1, "SND1"},
                 {9, "SND9"},
                 {10, "SNDA"},
                 {12, "SNDC"},
                 {15, "SNDF"},
                 {16, "SND10"},
                 {255, "SNDFF"},
                 {256, "SND100"},
                 {4096, "SND1000"},
                 {100000, "SND186A0"},
                 {0x7FFFFFFF, "SND7FFFFFFF"}};
    for (const auto& c : cases)
        EXPECT_STREQ(trackAlias(c.number).text, c.alias) << c.number;
}

TEST(Playlist, OpenHandsTheWholeNameToTheMediaLayerUnderTheTracksAlias) {
    TempDir dir;
    // Longer than 255 characters with its alias: no cut may give it another alias.
    std::string longName = dir.file(std::string(120, 'a') + "/" + std::string(150, 'b') + ".mp3");
    writeFile(longName, "ID3");
    std::string log = inFreshProgram([&] {
        openTracks(dir, 11);
        openTrack(12, longName);
        return std::to_string(trackCount()) + "\n" + nullMediaLog();
    });
    EXPECT_EQ(log.substr(0, log.find('\n')), "12");
    EXPECT_NE(log.find("open SNDA " + dir.file("t10.mp3") + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("open SNDC " + longName + "\n"), std::string::npos) << log;
}

// Whether a track plays is one question to the media layer, however many tracks there are;
// only a track of 1..trackCount counts.
TEST(Playlist, AnyTrackPlayingAsksTheMediaLayerOnceAndCountsOnlyOpenedTracks) {
    TempDir dir;
    std::string log = inFreshProgram([&] {
        auto ask = [](const char* what) {
            return std::string(what) + (anyTrackPlaying() ? ":true\n" : ":false\n");
        };
        nullMediaSetPlaying(0x1, true);
        std::string out = ask("no tracks, track 1 playing");
        openTracks(dir, 4);
        nullMediaReset();
        out += ask("idle");
        nullMediaSetPlaying(0x4, true);
        out += ask("the last playing");
        nullMediaSetPlaying(0x2, true);
        out += ask("another playing");
        nullMediaSetPlaying(0x5, true);
        out += ask("beyond the tracks");
        nullMediaSetPlaying(0x5, false);
        out += ask("stopped");
        return out + nullMediaLog();
    });
    EXPECT_EQ(log, "no tracks, track 1 playing:false\nidle:false\nthe last playing:true\n"
                   "another playing:true\nbeyond the tracks:false\nstopped:false\n"
                   "status\nstatus\nstatus\nstatus\nstatus\n");
}

TEST(Playlist, PlayStartsThePickedTrackByAlias) {
    TempDir dir;
    std::string log = inFreshProgram([&] {
        openTracks(dir, 16);
        nullMediaReset();
        playTrack(16);
        playTrack(pickTrack());
        return std::string(nullMediaLog());
    });
    // The first draw of the generator is 16838: 16838 / 32768 * 16 gives track 9.
    EXPECT_EQ(log, "play SND10\nplay SND9\n");
}

TEST(Playlist, GeneratorIsTheClassicSequenceSeededWithOne) {
    std::string values = inFreshProgram([] {
        std::string text;
        for (int k = 0; k < 10; ++k)
            text += std::to_string(nextRandom()) + " ";
        return text;
    });
    EXPECT_EQ(values, "16838 5758 10113 17515 31051 5627 23010 7419 16212 4086 ");
}

TEST(Playlist, EveryDrawNamesATrackWithinTheList) {
    // The ends of the generator's range matter most: 32767 is first drawn only at draw 58 509.
    const struct {
        int32_t draw, count, track;
    } cases[] = {{0, 1, 1},      {32767, 1, 1},  {0, 3, 1},       {10922, 3, 1},
                 {10923, 3, 2},  {21845, 3, 2},  {21846, 3, 3},   {32767, 3, 3},
                 {16384, 2, 2},  {16383, 2, 1},  {32767, 16, 16}, {32767, 100000, 99997},
                 {0, 100000, 1}, {16838, 16, 9}, {0, 0, 1},       {32767, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(trackForDraw(c.draw, c.count), c.track) << c.draw << " of " << c.count;
}

TEST(Playlist, PicksRepeatFromRunToRunAndStayWithinTheTracks) {
    TempDir dir;
    auto run = [&](int32_t tracks) {
        return inFreshProgram([&] {
            openTracks(dir, tracks);
            return picks(2000);
        });
    };
    std::string first = run(3);
    EXPECT_EQ(first, run(3));
    EXPECT_EQ(first.substr(0, 20), "2 1 1 2 3 1 3 1 2 1 ");
    for (const char* pick : {"1 ", "2 ", "3 "})
        EXPECT_NE(first.find(pick), std::string::npos);
    EXPECT_EQ(first.find_first_not_of("123 "), std::string::npos);

    std::string all1;
    for (int k = 0; k < 2000; ++k)
        all1 += "1 ";
    EXPECT_EQ(run(1), all1);
    EXPECT_EQ(run(0), all1); // no tracks: the play goes to track 1, which names nothing
}

TEST(Playlist, MissingTrackTakesTheNotFoundStop) {
    TempDir dir;
    ChildResult child = runInChild([] { openTrack(1, "music/absent.mp3"); }, dir.path);
    EXPECT_EQ(child.exitStatus, 1);
    EXPECT_EQ(child.standardError, "music/absent.mp3 - file not found\n");
}

} // namespace
