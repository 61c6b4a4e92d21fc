// loadScene: the worked example, line ends, short and odd lines, set counts, offsets, tracks.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/scene_files.h"
#include "pixels/text.h"
#include "platform/window.h"
#include "scene/scene_file.h"
#include "tests/support.h"

namespace {

struct Handed {
    std::vector<std::pair<int32_t, std::string>> cels;
    std::vector<std::pair<int32_t, std::string>> tracks;
};
Handed handed;
std::vector<std::string> expected; // names heard by files that take expectations
size_t expectedAtFirstCel;

void recordCel(Scene&, int32_t cel, const std::string& name) {
    if (handed.cels.empty()) expectedAtFirstCel = expected.size();
    handed.cels.emplace_back(cel, name);
}
void recordTrack(int32_t number, const std::string& name) {
    handed.tracks.emplace_back(number, name);
}

// A cel line: x,y for sets 0..9, then group and fix, then the picture name from column 89.
std::string celLine(const std::vector<std::pair<int, int>>& sets, int group, int fix,
                    const std::string& name) {
    std::string line;
    char field[16];
    for (size_t j = 0; j < 10; ++j) {
        auto [x, y] = j < sets.size() ? sets[j] : std::pair<int, int>{999, 0};
        std::snprintf(field, sizeof field, "%3d %3d ", x, y);
        line += field;
    }
    std::snprintf(field, sizeof field, "%3d %3d ", group, fix);
    return line + field + name;
}

// Loads a scene file's bytes in a fresh folder and returns the Scene.
Scene* load(const std::string& bytes, const char* fileName = "quondata.dk") {
    static Scene scene;
    scene = Scene{};
    handed = Handed{};
    TempDir dir;
    writeFile(dir.file(fileName), bytes);
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(dir.path.c_str()), 0);
    loadScene(scene, SceneReceivers{recordCel, recordTrack});
    EXPECT_EQ(chdir(here), 0);
    return &scene;
}

std::string workedExample(const char* lineEnd) {
    std::string shirt = celLine({{120, 45}, {130, 45}}, 5, 0, "shirt");
    std::string body = celLine({{100, 20}, {100, 20}}, 1, 0, "body");
    std::vector<std::string> lines = {"pics/", shirt, body,        "END",        "music/",   "2",
                                      "10",    "-5",  "theme.mp3", "readme.txt", "waltz.mp3"};
    std::string text;
    for (const std::string& l : lines)
        text += l + lineEnd;
    return text;
}

void expectWorkedExample(Scene& s) {
    EXPECT_EQ(s.celCount, 2);
    EXPECT_EQ(s.setCount, 2);
    EXPECT_EQ(posX(s, 1, 0), 130);
    EXPECT_EQ(posY(s, 1, 0), 40);
    EXPECT_EQ(posX(s, 1, 1), 140);
    EXPECT_EQ(posY(s, 1, 1), 40);
    for (int set = 2; set < 10; ++set) {
        EXPECT_EQ(posX(s, 1, set), 999);
        EXPECT_EQ(posY(s, 1, set), 0);
    }
    EXPECT_EQ(group(s, 1), 5);
    EXPECT_EQ(fix(s, 1), 0);
    for (int i = 0; i <= MAX_CELS; ++i)
        for (int j = 0; j < COLUMNS; ++j) {
            EXPECT_EQ(homeX(s, i, j), posX(s, i, j));
            EXPECT_EQ(homeY(s, i, j), posY(s, i, j));
        }
    EXPECT_EQ(posX(s, 0, 0), 0); // row 0 stays zero
    EXPECT_EQ(posX(s, 3, 0), 0); // rows above CelCount stay zero
    using Names = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(handed.cels, (Names{{1, "pics/shirt"}, {2, "pics/body"}}));
    EXPECT_EQ(handed.tracks, (Names{{1, "music/theme.mp3"}, {2, "music/waltz.mp3"}}));
}

TEST(LoadScene, WorkedExampleWithLfAndCrLf) {
    expectWorkedExample(*load(workedExample("\n")));
    expectWorkedExample(*load(workedExample("\r\n")));
    // The last line without a line end still counts, and a lone final CR is dropped.
    std::string text = workedExample("\n");
    text.pop_back();
    expectWorkedExample(*load(text));
    expectWorkedExample(*load(workedExample("\r\n").substr(0, workedExample("\r\n").size() - 1)));
}

// Old Mac files end lines in CR alone; a file without any LF could never load, so there a
// CR ends a line. In a file with an LF a lone CR stays a byte of its line, as it always has:
// also when the LF comes only after the first block the reader takes in.
TEST(LoadScene, CrAloneEndsLinesOnlyInAFileWithoutLf) {
    expectWorkedExample(*load(workedExample("\r")));
    std::string text = workedExample("\r");
    text.pop_back();
    expectWorkedExample(*load(text));
    std::string longPrefix(70000, 'p');
    struct Case {
        std::string prefix; // line 1 of a scene whose other lines end as the prefix does
        const char* lineEnd;
        std::string read; // ImagePrefix as loaded
    } cases[] = {
        {"pics/\rold", "\n", "pics/\rold"},
        {longPrefix + "\rold", "\n", longPrefix + "\rold"},
        {longPrefix, "\r", longPrefix},
    };
    for (const Case& c : cases) {
        std::string scene =
            c.prefix + c.lineEnd + celLine({{1, 2}}, 1, 0, "a") + c.lineEnd + "END" + c.lineEnd;
        Scene& s = *load(scene);
        EXPECT_EQ(s.celCount, 1) << c.prefix.substr(0, 12);
        ASSERT_EQ(handed.cels.size(), 1u);
        EXPECT_EQ(handed.cels[0].second, c.read + "a") << c.prefix.substr(0, 12);
    }
}

TEST(LoadScene, SceneFileInAnotherCaseOpens) {
    // Scenes from old archives were often stored in upper case.
    expectWorkedExample(*load(workedExample("\r\n"), "QUONDATA.DK"));
    expectWorkedExample(*load(workedExample("\n"), "Quondata.Dk"));
}

TEST(LoadScene, ShortAndEmptyLinesAreCelsWithZeros) {
    Scene& s = *load("p/\n  7  -3\n\nEND \nend\n 12  34  56  7\nEND\n");
    EXPECT_EQ(s.celCount, 5);
    EXPECT_EQ(posX(s, 1, 0), 7);
    EXPECT_EQ(posY(s, 1, 0), -3);
    EXPECT_EQ(posX(s, 1, 1), 0);
    EXPECT_EQ(posX(s, 5, 0), 12);
    EXPECT_EQ(posY(s, 5, 0), 34);
    EXPECT_EQ(posX(s, 5, 1), 56);
    EXPECT_EQ(posY(s, 5, 1), 7); // a field cut short by the line end
    EXPECT_EQ(posX(s, 5, 2), 0);
    using Names = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(handed.cels, (Names{{1, "p/"}, {2, "p/"}, {3, "p/"}, {4, "p/"}, {5, "p/"}}));
    EXPECT_EQ(s.setCount, 1); // nothing after END
    EXPECT_TRUE(handed.tracks.empty());
}

TEST(LoadScene, EndRightAfterThePrefixIsTheFirstCel) {
    Scene& s = *load("x\nEND\ntracks/\n3\nEND\n\n2\n0\n0\n");
    EXPECT_EQ(s.celCount, 3);
    EXPECT_EQ(handed.cels.size(), 3u);
    EXPECT_EQ(handed.cels[0].second, "x");
    EXPECT_EQ(s.setCount, 2); // the line after the second END is the (empty) track prefix
}

TEST(LoadScene, SetCountsAndOffsets) {
    struct {
        const char* line;
        int32_t setCount;
    } counts[] = {{"0", 1}, {"", 1}, {"-3", -3}, {"  11", 11}, {"abc", 1}};
    for (auto& c : counts) {
        Scene& s = *load("p/\n" + celLine({{1, 1}}, 0, 0, "a") + "\nEND\nt/\n" + c.line + "\n");
        EXPECT_EQ(s.setCount, c.setCount) << c.line;
    }
    // 989 + 10 becomes absent; an absent set keeps its raw y in both tables; column 10 and
    // the home tables follow the rules.
    std::string cel = celLine({{989, 5}, {999, 7}, {-20, -20}}, 3, 2, "a");
    Scene& s = *load("p/\n" + cel + "\nEND\nt/\n1\n10\n-5\n");
    EXPECT_EQ(posX(s, 1, 0), 999);
    EXPECT_EQ(posY(s, 1, 0), 0);
    EXPECT_EQ(homeX(s, 1, 0), 999);
    EXPECT_EQ(posX(s, 1, 1), 999);
    EXPECT_EQ(posY(s, 1, 1), 7);
    EXPECT_EQ(homeY(s, 1, 1), 7);
    EXPECT_EQ(posX(s, 1, 2), -10);
    EXPECT_EQ(posY(s, 1, 2), -25);
    EXPECT_EQ(homeY(s, 1, 2), -25);
    EXPECT_EQ(group(s, 1), 3);
    EXPECT_EQ(fix(s, 1), 2);
}

TEST(LoadScene, TrackLinesAndByteOrderMark) {
    std::string text = "\xEF\xBB\xBFpics\\\n" + celLine({{0, 0}}, 0, 0, " my cel ") +
                       "\nEND\nsnd\\\n1\n0\n0\nsong.MP3\na.mp3.bak\n\n  two words.mp3 \nx.mp3";
    load(text);
    using Names = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(handed.cels, (Names{{1, "\xEF\xBB\xBFpics\\ my cel "}}));
    EXPECT_EQ(handed.tracks,
              (Names{{1, "snd\\a.mp3.bak"}, {2, "snd\\  two words.mp3 "}, {3, "snd\\x.mp3"}}));
}

TEST(LoadScene, LongLinesAndZeroBytes) {
    std::string longName(200000, 'n');
    std::string text = "p/\n" + celLine({{1, 2}}, 0, 0, longName) + "\nEND\n\n1\n0\n0\n" +
                       std::string("a\0b.mp3", 7) + "\n";
    load(text);
    ASSERT_EQ(handed.cels.size(), 1u);
    EXPECT_EQ(handed.cels[0].second.size(), 2 + longName.size());
    ASSERT_EQ(handed.tracks.size(), 1u);
    EXPECT_EQ(handed.tracks[0].second, std::string("a\0b.mp3", 7));
}

TEST(LoadScene, Exactly256CelsLoad) {
    std::string text = "p/\n";
    for (int i = 1; i <= 256; ++i)
        text += celLine({{i, -(i % 100)}}, i % 7, 0, "c") + "\n";
    Scene& s = *load(text + "END\n");
    EXPECT_EQ(s.celCount, 256);
    EXPECT_EQ(posX(s, 256, 0), 256);
    EXPECT_EQ(posY(s, 256, 0), -56);
}

// The 257th cel line ends the program with the run-time error report, naming the line of
// the store that failed, before anything of that line reaches the picture loader.
TEST(LoadScene, The257thCelLineEndsWithError6) {
    std::string text = "p/\n";
    for (int i = 1; i <= 257; ++i)
        text += celLine({{i, i}}, 0, 0, "c" + std::to_string(i)) + "\n";
    TempDir dir;
    writeFile(dir.file("quondata.dk"), text + "END\n");
    ChildResult result = runInChild(
        [] {
            static Scene scene;
            loadScene(scene, SceneReceivers{[](Scene&, int32_t cel, const std::string&) {
                                                if (cel > 256)
                                                    std::fputs("picture 257 loaded", stderr);
                                            },
                                            recordTrack});
        },
        dir.path);
    int line = sourceLineOf("scene/scene_file.cpp", "posX(scene, i, j) = fieldValue");
    ASSERT_GT(line, 0);
    EXPECT_EQ(result.exitStatus, 6);
    EXPECT_EQ(result.standardError, "\nAborting due to runtime error 6 (out of bounds array access)"
                                    " at line " +
                                        std::to_string(line) + " of dolvan()\n\n");
}

// Without "END" the empty lines past the end keep coming as cels with empty names, until
// the 257th stops the program.
TEST(LoadScene, MissingEndReadsEmptyCelsUntilError6) {
    TempDir dir;
    writeFile(dir.file("quondata.dk"), "p/\n" + celLine({{5, 6}}, 1, 0, "shirt") + "\n");
    writeFile(dir.file("p/.bmp"), ""); // the prefix alone names a picture that exists
    ChildResult result = runInChild(
        [] {
            static Scene scene;
            loadScene(scene, SceneReceivers{[](Scene& s, int32_t cel, const std::string& name) {
                                                bool expected =
                                                    cel == 1 ? name == "p/shirt" : name == "p/";
                                                bool zeros = cel == 1 || (posX(s, cel, 0) == 0 &&
                                                                          group(s, cel) == 0);
                                                if (!expected || !zeros)
                                                    std::fputs("bad cel\n", stderr);
                                                if (cel == 256) std::fputs("256 cels\n", stderr);
                                            },
                                            recordTrack});
        },
        dir.path);
    EXPECT_EQ(result.exitStatus, 6);
    EXPECT_EQ(result.standardError.rfind("256 cels\n\nAborting due to runtime error 6", 0), 0u)
        << result.standardError;
}

// A missing file stops with status 1 and its name on the window and standard error. Without
// END the line after the last cel line, read past the file's end, names the prefix alone:
// that picture is missing, and standard error also says it comes from the missing END.
TEST(LoadScene, MissingFileStopsWithStatusOne) {
    struct Case {
        const char* scene; // null for no scene file
        const char* err;
    } cases[] = {
        {nullptr, "quondata.dk - file not found\n"},
        {"p/\n  5   6\n",
         "p/.bmp - file not found\ndolvan: quondata.dk has no END line after its cel lines, so "
         "the lines past its end were read as cel lines without a picture name; put END on the "
         "line after the last cel line\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.scene) writeFile(dir.file("quondata.dk"), c.scene);
        ChildResult result = runInChild(
            [] {
                static Scene scene;
                openWindow(640, 480, 2);
                setTextGrid(80, 30);
                loadScene(scene, SceneReceivers{recordCel, recordTrack});
            },
            dir.path);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError, c.err);
    }
}

} // namespace

// Files that come from far away hear every picture name, as it will be opened, before the
// first is read (so they can all be fetched side by side); track names are left to their
// own time; files that take no expectations are read as before.
TEST(LoadScene, FarFilesHearEveryPictureNameFirst) {
    SceneFiles far = buildSceneFiles();
    far.expect = [](void*, const char* name) { expected.push_back(name); };
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    } cases[] = {
        {workedExample("\r\n"), {"pics/shirt.bmp", "pics/body.bmp"}},
        {"pics/\nEND\nEND\n\n1\n0\n0\n", {"pics/.bmp"}}, // END as the first cel line
    };
    for (const Case& c : cases) {
        expected.clear();
        useSceneFiles(&far);
        load(c.bytes);
        useSceneFiles(nullptr);
        EXPECT_EQ(expected, c.names);
        EXPECT_EQ(expectedAtFirstCel, c.names.size()) << "all of them before the first cel";
        std::vector<std::string> opened;
        for (const auto& [cel, name] : handed.cels)
            opened.push_back(name + ".bmp");
        EXPECT_EQ(opened, c.names) << "the names expected are those the cels open";
    }
    expected.clear();
    load(workedExample("\n"));
    EXPECT_TRUE(expected.empty());
}
