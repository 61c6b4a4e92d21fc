// dolvan-check on small scenes: each fault on its line with its severity and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

// Runs the built dolvan-check through the shell on small scenes in temporary folders, and compares
// what it prints and its exit status. A SceneFiles value starts as a scene without faults; a test
// changes it, writeScene turns it into files, and checkScene passes the folder to check, which
// captures both output streams. The lines and columns in the expected findings rest on the order
// in which writeScene writes lines and on the fixed columns of celLine, so a change to either
// moves them. Faults that lie in the files rather than in the scene's text are made after the
// scene is written.
const std::string PICTURE = readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
// A real track, because a file that does not decode is a finding of its own and would spoil every
// scene that should have none.
const std::string TRACK = readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3");
// Written as x, with y 0, in each set a cel is not shown in; three digits, so it fills its field
// exactly.
constexpr int ABSENT = 999;

// Right-aligns value in three columns: 7 gives two blanks and 7. The value must print in at most
// three characters, sign included, since the unsigned 3 - text.size() wraps round for a longer
// one.
std::string field(int value) {
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), ' ') + text;
}

// A cel line shown in set 0 only (or in the sets given), group and fix, then the name.
std::string celLine(const std::string& name, int x, int y, int group = 1, int fix = 0,
                    std::vector<int> sets = {0}) {
    // A set takes 8 columns (x, blank, y, blank), so set s starts at column 1 + 8 * s: set 3 at
    // column 25. The ten sets fill columns 1 to 80, group is at 81 to 83, fix at 85 to 87 and the
    // name starts at 89. Edits by string index are one less than the column: replace(4, ...)
    // changes column 5.
    std::string line;
    for (int s = 0; s < 10; ++s) {
        bool in = std::find(sets.begin(), sets.end(), s) != sets.end();
        line += field(in ? x : ABSENT) + " " + field(in ? y : 0) + " ";
    }
    return line + field(group) + " " + field(fix) + " " + name;
}

struct SceneFiles {
    std::string imagePrefix = "pics/";
    std::vector<std::string> cels = {celLine("body", 100, 100, 1), celLine("shirt", 100, 120, 2)};
    std::string trackPrefix = "music/";
    std::string setCount = "1";
    std::vector<std::string> tracks = {"theme.mp3"};
    bool end = true;
    std::string xOffset = "0"; // line 7 with END and two cels
};

// The scene's file, CR LF as editors on Windows write it.
std::string sceneText(const SceneFiles& scene) {
    std::string text = scene.imagePrefix + "\r\n";
    for (const std::string& cel : scene.cels)
        text += cel + "\r\n";
    if (scene.end)
        text += "END\r\n" + scene.trackPrefix + "\r\n" + scene.setCount + "\r\n" + scene.xOffset +
                "\r\n0\r\n";
    for (const std::string& track : scene.tracks)
        text += track + "\r\n";
    return text;
}

// The scene's file with its pictures and track.
void writeScene(const TempDir& dir, const SceneFiles& scene) {
    writeFile(dir.file("quondata.dk"), sceneText(scene));
    writeFile(dir.file("pics/body.bmp"), PICTURE);
    writeFile(dir.file("pics/shirt.bmp"), PICTURE);
    writeFile(dir.file("music/theme.mp3"), TRACK);
}

// What one run left behind: its exit status, or -1 if it did not exit normally, such as when a
// signal ended it, and all it wrote to each stream.
struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments go to the shell as they are, so a caller must put single quotes round a path, and
// unquoted blanks separate arguments.
CheckRun check(const std::string& arguments) {
    // A folder of its own, so the captured output never becomes a file inside the scene being
    // checked. It lasts until the return value has been built from its files.
    TempDir outputs;
    std::string command = std::string("'") + DOLVAN_CHECK + "' " + arguments + " >'" +
                          outputs.file("out") + "' 2>'" + outputs.file("err") + "'";
    // The result is a wait status, not the exit status itself; the macros below take it apart.
    int raw = std::system(command.c_str());
    return CheckRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(outputs.file("out")),
                    readFile(outputs.file("err"))};
}

// Writes the scene, lets extra change the folder, then checks it. The folder lives only for this
// call, so a test that needs its files before or after the run makes its own TempDir.
CheckRun checkScene(const SceneFiles& scene, void (*extra)(const TempDir&) = nullptr) {
    TempDir dir;
    writeScene(dir, scene);
    // After writeScene, so that extra can overwrite, rename or add to the files; before it, its
    // version of a standard picture or track would be overwritten.
    if (extra) extra(dir);
    return check("'" + dir.path + "'");
}

// One row of the table: change edits the scene before it is written, files edits the folder
// afterwards, and either may be null. Both are plain function pointers, so their lambdas cannot
// capture anything.
struct Fault {
    const char* name;
    void (*change)(SceneFiles&);
    void (*files)(const TempDir&);
    const char* where; // "quondata.dk:LINE[:COLUMN]: SEVERITY: "
    const char* text;  // a part of the finding's text
    // The status of the whole run, not of this finding alone: the row "a character too many" looks
    // for a warning but expects 1, as the shifted name also makes a picture missing.
    int status;
};

// Works on its own copy, so the shared PICTURE stays intact; at counts from 0 and must lie inside
// bytes. Byte 19 of a BMP is the second byte of its little-endian width: 0x40 there adds 64 * 256
// = 16384 to the low byte's 37, which gives the 16421 expected in the table.
std::string withByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// clang-format off
const Fault FAULTS[] = {
    {"missing picture", [](SceneFiles& s) { s.cels[1] = celLine("shirt.bmp", 100, 120, 2); }, nullptr,
     "quondata.dk:3:89: error: ", "picture not found: pics/shirt.bmp.bmp (pics/shirt.bmp exists: .bmp is added", 1},
    {"picture saved as PNG", [](SceneFiles& s) { s.cels[1] = celLine("hat", 100, 120, 2); },
     [](const TempDir& d) { writeFile(d.file("pics/hat.png"), "png"); },
     "quondata.dk:3:89: error: ", "picture not found: pics/hat.bmp (there is pics/hat.png: save it as BMP", 1},
    {"missing track", [](SceneFiles& s) { s.tracks = {"readme.txt", "gone.mp3"}; }, nullptr,
     "quondata.dk:10:1: error: ", "track not found: music/gone.mp3", 1},
    {"257 cel lines", [](SceneFiles& s) { s.cels.resize(257, celLine("body", 0, 0, 3)); }, nullptr,
     "quondata.dk:258: error: ", "cel line 257: the viewer stops here (error 6)", 1},
    {"no END", [](SceneFiles& s) { s.end = false; s.tracks.clear(); }, nullptr,
     "quondata.dk:3: error: ", "no END line", 1},
    {"set count 12", [](SceneFiles& s) { s.setCount = "12"; }, nullptr,
     "quondata.dk:6:1: error: ", "set count 12: the 11th right click stops the viewer", 1},
    {"set count -12", [](SceneFiles& s) { s.setCount = "-12"; }, nullptr,
     "quondata.dk:6:1: error: ", "set count -12: the 11th right click", 1},
    {"set count 11", [](SceneFiles& s) { s.setCount = "11"; }, nullptr,
     "quondata.dk:6:1: warning: ", "set count 11: set 10 shows every cel at its group and fix", 0},
    {"set count not a number", [](SceneFiles& s) { s.setCount = "two"; }, nullptr,
     "quondata.dk:6:1: warning: ", "set count 'two' is not a number: read as 0", 0},
    {"picture refused", nullptr,
     [](const TempDir& d) { writeFile(d.file("pics/shirt.bmp"), withByte(PICTURE, 30, 4)); },
     "quondata.dk:3:89: warning: ", "picture refused: unsupported compression 4 (pics/shirt.bmp)", 0},
    {"picture cut", nullptr,
     [](const TempDir& d) { writeFile(d.file("pics/shirt.bmp"), PICTURE.substr(0, 54 + 120 * 3)); },
     "quondata.dk:3:89: warning: ", "picture cut: cut short after 3 of 21 stored rows", 0},
    {"picture too large", nullptr,
     [](const TempDir& d) { writeFile(d.file("pics/body.bmp"), withByte(PICTURE, 19, 0x40)); },
     "quondata.dk:2:89: warning: ", "picture too large to create: 16421x21, at most 8191x65535", 0},
    {"picture found by case", nullptr,
     [](const TempDir& d) { std::rename(d.file("pics/shirt.bmp").c_str(), d.file("pics/Shirt.BMP").c_str()); },
     "quondata.dk:3:89: warning: ", "picture found only by ignoring case: pics/shirt.bmp is pics/Shirt.BMP", 0},
    {"cel in no set", [](SceneFiles& s) { s.cels[1] = celLine("shirt", 10, 10, 2, 0, {4}); }, nullptr,
     "quondata.dk:3:1: warning: ", "cel 2 is in no set of the rotation", 0},
    {"cel outside the window", [](SceneFiles& s) { s.cels[0] = celLine("body", 640, 10, 1); }, nullptr,
     "quondata.dk:2:1: warning: ", "cel 1 lies outside the window in every set", 0},
    {"field not a number", [](SceneFiles& s) { s.cels[1].replace(4, 3, " l2"); }, nullptr,
     "quondata.dk:3:5: warning: ", "y of set 0 ' l2' is not a number: read as 0", 0},
    {"field partly a number", [](SceneFiles& s) { s.cels[1].replace(0, 3, "1O0"); }, nullptr,
     "quondata.dk:3:1: warning: ", "x of set 0 '1O0' is not a plain number: read as 1", 0},
    {"group 0", [](SceneFiles& s) { s.cels[1] = celLine("shirt", 100, 120, 0); }, nullptr,
     "quondata.dk:3:81: warning: ", "group 0: a press on the background", 0},
    {"group far apart", [](SceneFiles& s) { s.cels[1] = celLine("shirt", 500, 400, 1); }, nullptr,
     "quondata.dk:3:81: warning: ", "group 1 is shared with cel 1, 363 px away in set 0", 0},
    {"track not decodable", nullptr,
     [](const TempDir& d) { writeFile(d.file("music/theme.mp3"), "not music at all\n"); },
     "quondata.dk:9:1: warning: ", "track cannot be decoded, it stays silent: music/theme.mp3", 0},
    {"END in lower case", [](SceneFiles& s) { s.cels.push_back("end"); }, nullptr,
     "quondata.dk:4:1: warning: ", "'end' is not END", 1},
    {"track in upper case", [](SceneFiles& s) { s.tracks.push_back("Theme.MP3"); }, nullptr,
     "quondata.dk:10:6: warning: ", "'Theme.MP3' is no track", 0},
    {"no picture name", [](SceneFiles& s) { s.cels[1].resize(40); }, nullptr,
     "quondata.dk:3:41: warning: ", "cel 2 has no picture name: the line ends at column 40", 1},
    {"digit in a separator column", [](SceneFiles& s) { s.cels[1].replace(0, 8, " 27 0140"); }, nullptr,
     "quondata.dk:3:8: warning: ", "column 8 holds '0' where a blank separates y of set 0 (columns 5-7) from x of set 1", 0},
    {"separator before the name", [](SceneFiles& s) { s.cels[1].replace(87, 1, "7"); }, nullptr,
     "quondata.dk:3:88: warning: ", "column 88 holds '7' where a blank separates fix (columns 85-87) from the picture name", 0},
    {"a character too many", [](SceneFiles& s) { s.cels[1].insert(24, " "); }, nullptr,
     "quondata.dk:3:25: error: ", "fields shifted one column right from column 25 (x of set 3): a character too "
     "many before it; read one column later, x of set 3 is 999, y of set 3 is 0 and the picture name is 'shirt'; as written, not found: pics/ shirt.bmp (line 3)", 1},
    {"a character missing", [](SceneFiles& s) { s.cels[1].erase(20, 1); }, nullptr,
     "quondata.dk:3:17: error: ", "fields shifted one column left from column 17 (x of set 2): a character "
     "missing before it; read one column earlier, x of set 3 is 999, y of set 3 is 0 and the picture name is 'shirt'; as written, not found: pics/hirt.bmp (line 3)", 1},
    {"a tab", [](SceneFiles& s) { s.cels[1].replace(11, 1, "\t"); }, nullptr,
     "quondata.dk:3:12: warning: ", "a tab at column 12: fields are at fixed columns; use spaces", 0},
    {"a tab in the name", [](SceneFiles& s) { s.cels[1] += "\tx"; },
     [](const TempDir& d) { writeFile(d.file("pics/shirt\tx.bmp"), PICTURE); },
     "quondata.dk:3:94: warning: ", "a tab at column 94, in the picture name: it is part of the name", 0},
    {"name with trailing blanks", [](SceneFiles& s) { s.cels[1] += "  "; },
     [](const TempDir& d) { writeFile(d.file("pics/shirt  .bmp"), PICTURE); },
     "quondata.dk:3:94: warning: ", "the picture name ends in 2 blanks, which are part of it ('shirt  .bmp')", 0},
    {"name with a leading blank", [](SceneFiles& s) { s.cels[1] = celLine(" shirt", 100, 120, 2); },
     [](const TempDir& d) { writeFile(d.file("pics/ shirt.bmp"), PICTURE); },
     "quondata.dk:3:89: warning: ", "the picture name starts with a blank at column 89", 0},
};
// clang-format on

TEST(Check, EachFaultOnItsLine) {
    for (const Fault& fault : FAULTS) {
        // A fresh scene for each row, so that no fault carries over into the next.
        SceneFiles scene;
        if (fault.change) fault.change(scene);
        CheckRun run = checkScene(scene, fault.files);
        // Position, severity and text are joined and searched for as one string, so the right text
        // on a wrong line or with another severity fails.
        std::string expected = std::string(fault.where) + fault.text;
        // Only this finding is looked for; a row may cause others as well.
        EXPECT_NE(run.out.find(expected), std::string::npos)
            << fault.name << ": wanted " << expected << "\ngot:\n"
            << run.out << run.err;
        EXPECT_EQ(run.status, fault.status) << fault.name << "\n" << run.out;
    }
}

TEST(Check, FindingsAreSortedByLine) {
    SceneFiles scene;
    scene.setCount = "12";
    scene.cels[1] = celLine("gone", 100, 120, 0);
    CheckRun run = checkScene(scene);
    EXPECT_EQ(run.out, "quondata.dk:3:81: warning: group 0: a press on the background before any "
                       "cel is touched drags this cel\n"
                       "quondata.dk:3:89: error: picture not found: pics/gone.bmp\n"
                       "quondata.dk:6:1: error: set count 12: the 11th right click stops the "
                       "viewer (error 6); at most 10\n");
    EXPECT_EQ(run.status, 1);
}

// The ground for the other tests: as the unchanged scene gives nothing, what they find comes from
// their own change.
TEST(Check, ACleanSceneHasNoFinding) {
    CheckRun run = checkScene(SceneFiles{});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Made on Windows: "\" in the prefixes and names, names in other letter case. Everything
// resolves; only the case is worth a note, for systems that do not ignore it.
TEST(Check, AWindowsSceneResolvesWithCaseWarningsOnly) {
    SceneFiles scene;
    scene.imagePrefix = "PICS\\";
    scene.cels = {celLine("Body", 100, 100, 1), celLine("sub\\shirt", 100, 120, 2)};
    // Only the separator differs from the folder's real name here, not the letter case, so the
    // track gives no finding.
    scene.trackPrefix = "music\\";
    // The second picture lies a folder deeper, to show that a separator inside a cel's name is
    // resolved as well as one in the prefix.
    CheckRun run = checkScene(
        scene, [](const TempDir& d) { writeFile(d.file("pics/sub/shirt.bmp"), PICTURE); });
    EXPECT_EQ(run.out, "quondata.dk:2:89: warning: picture found only by ignoring case: "
                       "PICS\\Body.bmp is pics/body.bmp\n"
                       "quondata.dk:3:89: warning: picture found only by ignoring case: "
                       "PICS\\sub\\shirt.bmp is pics/sub/shirt.bmp\n");
    EXPECT_EQ(run.status, 0);
}

// Two cases with different messages: a folder that exists but holds no scene file, and one that
// does not exist. Both count as errors in the scene, with status 1, not as a wrong command line,
// and neither finding has a line number.
TEST(Check, AMissingSceneFileIsAnError) {
    TempDir dir;
    CheckRun run = check("'" + dir.path + "'");
    EXPECT_EQ(run.out, "quondata.dk: error: scene file not found: quondata.dk\n");
    EXPECT_EQ(run.status, 1);
    run = check("'" + dir.file("nowhere") + "'");
    EXPECT_NE(run.out.find("quondata.dk: error: scene folder cannot be opened"), std::string::npos);
    EXPECT_EQ(run.status, 1);
}

// Options without their values, a set that is no number, set 10 where a cel line holds only 0 to
// 9, an unknown option and two scenes. Usage goes to standard error and standard output stays
// empty, so whoever reads findings from it sees none.
TEST(Check, UsageErrorsExitWithTwo) {
    for (const char* arguments : {"--render", "--render 10 x.png", "--render a x.png", "--sheet",
                                  "--cels", "--set", "--set 10", "--frobnicate", "one two"}) {
        CheckRun run = check(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: dolvan-check"), std::string::npos) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

// Each cel line's twenty position fields are not numbers (5120 warnings before any picture is
// looked at), and only the last cel's picture is missing: that error is past the table, and
// still makes the exit status.
TEST(Check, ErrorsPastTheTableStillCount) {
    SceneFiles scene;
    std::string line;
    // Ten times 8 characters fill columns 1 to 80 exactly, so group, fix and name still stand in
    // their own columns and only the positions are wrong.
    for (int s = 0; s < 10; ++s)
        line += "abc abc ";
    scene.cels.assign(256, line + "  1   0 body");
    scene.cels.back() = line + "  1   0 gone";
    CheckRun run = checkScene(scene);
    // The missing picture must be absent from the printed findings, or this would not show that an
    // error left out of them still sets the status.
    EXPECT_EQ(run.out.find("error"), std::string::npos);
    EXPECT_NE(run.err.find("more findings not shown"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
}

// A tab or a shifted field moves every field after it: one finding says so, instead of one
// for each field that reads wrongly.
TEST(Check, AFaultThatMovesTheFieldsIsOneFinding) {
    struct Case {
        const char* name;
        void (*change)(std::string&);
        int findings;
    };
    // clang-format off
    const Case cases[] = {
        {"tab", [](std::string& l) { l.replace(11, 1, "\t"); }, 1},
        // The picture the moved fields misname is part of that one finding.
        {"tab before the fields", [](std::string& l) { l.insert(0, "\t"); }, 1}, // pics/ shirt.bmp
        {"character too many", [](std::string& l) { l.insert(24, "0"); }, 1}, // pics/ shirt.bmp
        {"character missing", [](std::string& l) { l.erase(20, 1); }, 1},     // pics/hirt.bmp
    };
    // clang-format on
    for (const Case& c : cases) {
        SceneFiles scene;
        c.change(scene.cels[1]);
        CheckRun run = checkScene(scene);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.findings) << c.name << "\n"
                                                                                << run.out;
        EXPECT_EQ(run.out.find("quondata.dk:3:"), 0u) << c.name << "\n" << run.out;
    }
}

// A fault that makes many others is one finding, first: a missing END (the track prefix, set
// count and tracks would be cel lines), a prefix under which no picture exists, a block of
// lines shifted alike.
TEST(Check, AFaultThatCausesOthersIsReportedAlone) {
    TempDir noEnd;
    writeScene(noEnd, SceneFiles{});
    std::string text = readFile(noEnd.file("quondata.dk"));
    writeFile(noEnd.file("quondata.dk"), text.erase(text.find("END\r\n"), 5));
    CheckRun run = check("'" + noEnd.path + "'");
    EXPECT_EQ(run.out, "quondata.dk:3: error: no END line after the cel lines: they seem to stop "
                       "after line 3, where a shorter line follows, so put END on the line after "
                       "it (without END the viewer reads on past the file's end)\n");
    EXPECT_EQ(run.status, 1);

    SceneFiles wrongPrefix;
    wrongPrefix.imagePrefix = "pic\\";
    run = checkScene(wrongPrefix);
    EXPECT_EQ(run.out, "quondata.dk:1:1: error: all 2 pictures are missing under prefix pic\\; 2 "
                       "exist under pics/: write that on line 1\n");
    EXPECT_EQ(run.status, 1);

    SceneFiles block;
    block.cels = {celLine("body", 100, 100, 1), celLine("shirt", 100, 120, 2),
                  celLine("body", 10, 10, 3)};
    for (std::string& line : block.cels)
        line.insert(24, "0");
    run = checkScene(block);
    EXPECT_EQ(run.out.find("quondata.dk:2:25: error: lines 2 to 4: fields shifted one column "
                           "right from column 25"),
              0u)
        << run.out;
    // Its misnamed pictures are in that one finding, an error since the viewer stops there.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find("2:25: error: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("; as written, not found: pics/ body.bmp (line 2), pics/ shirt.bmp "
                           "(line 3), pics/ body.bmp (line 4)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.status, 1);
}

// A 60x50 PNG saved under a .bmp name: its header's bytes read as a BMP size of 15360x34091520,
// which is not the fault to report; the format is, with what to do.
TEST(Check, APictureInAnotherFormatIsNamedForIt) {
    // The literal holds zero bytes, so its length of 29 is given explicitly; without it the string
    // would end at the first zero. The 40 zeros make the file longer than a 54-byte BMP header.
    // Read as a BMP, bytes 18 to 21 are 00 3c 00 00, that is 0x3c00 = 15360, the false width.
    CheckRun run = checkScene(SceneFiles{}, [](const TempDir& d) {
        writeFile(
            d.file("pics/shirt.bmp"),
            std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x3c\0\0\0\x32\x08\x02\0\0\0", 29) +
                std::string(40, '\0'));
    });
    EXPECT_EQ(run.out,
              "quondata.dk:3:89: warning: pics/shirt.bmp is a PNG picture; save it as BMP\n");
    EXPECT_EQ(run.status, 0);
}

// A set the right button never reaches is no picture of the scene: no file, and status 2.
TEST(Check, RenderOutsideTheRotationWritesNothing) {
    // The output folder is separate from the scene, so a picture written there cannot change what
    // is checked.
    TempDir dir, out;
    writeScene(dir, SceneFiles{});
    // Set 5 is a valid set number, but the default set count of 1 leaves only set 0 in the
    // rotation, so the refusal depends on the scene that was read.
    CheckRun run = check("--render 5 '" + out.file("set.png") + "' '" + dir.path + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("set 5 is not in the rotation of 1"), std::string::npos) << run.err;
    // A file that cannot be opened for reading stands for one that was never created.
    EXPECT_FALSE(std::ifstream(out.file("set.png")).good());
    // Set 1 is the first one past the rotation, which tests the limit itself, here through --cels.
    run = check("--cels '" + out.file("set.png") + "' --set 1 '" + dir.path + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("set 1 is not in the rotation of 1"), std::string::npos) << run.err;
    EXPECT_FALSE(std::ifstream(out.file("set.png")).good());
    // The same path with a set that is in the rotation: the file appears, so its absence above
    // came from the refusal and not from a path that cannot be written. This run must stay last,
    // because it creates the file.
    run = check("--render 0 '" + out.file("set.png") + "' '" + dir.path + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::ifstream(out.file("set.png")).good());
}

// The findings of one line of the output, as "COLUMN: SEVERITY: TEXT".
std::vector<std::string> findingsOn(const std::string& out, int line) {
    std::vector<std::string> found;
    std::string where = "quondata.dk:" + std::to_string(line) + ":";
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        if (out.compare(at, where.size(), where) == 0)
            found.push_back(out.substr(at + where.size(), end - at - where.size()));
        at = end + 1;
    }
    return found;
}

// A number as authors write it is quiet; anything else reads as some number that was
// probably not meant, and says which.
TEST(Check, NumbersAsAuthorsWriteThemAreQuiet) {
    struct {
        const char* text;
        bool plain;
    } cases[] = {
        {"12", true},    {" -3 ", true},  {"+1.5", true},   {".5", true},    {"7.", true},
        {"1.5e3", true}, {"2D-2", true},  {"1E+2", true},   {"&HfF", true},  {"&O17", true},
        {"&b101", true}, {"&17", true},   {"  ", true},     {"&19", false},  {"&O8", false},
        {"&B2", false},  {"&H", false},   {"&", false},     {"1E", false},   {"1e+", false},
        {".", false},    {"-", false},    {"1.2.3", false}, {"0x10", false}, {"1 2", false},
        {"12a", false},  {"&H1G", false},
    };
    for (auto& c : cases) {
        SceneFiles scene;
        scene.xOffset = c.text;
        CheckRun run = checkScene(scene);
        std::vector<std::string> found = findingsOn(run.out, 7);
        if (c.plain) {
            EXPECT_TRUE(found.empty()) << "'" << c.text << "': " << run.out;
            continue;
        }
        EXPECT_EQ(found.size(), 1u) << "'" << c.text << "': " << run.out;
        if (found.size() != 1) continue;
        EXPECT_EQ(found[0].find("1: warning: x offset '" + std::string(c.text) + "' is not a"), 0u)
            << found[0];
    }
}

// One cel's missing picture is that picture's fault, even where another folder holds it:
// a wrong prefix is said only when it explains two or more.
TEST(Check, OneMissingPictureIsNoWrongPrefix) {
    SceneFiles scene;
    scene.imagePrefix = "pic/";
    scene.cels = {celLine("body", 100, 100, 1)};
    CheckRun run = checkScene(scene);
    EXPECT_EQ(run.out, "quondata.dk:2:89: error: picture not found: pic/body.bmp\n");
    EXPECT_EQ(run.status, 1);
}

// Prefixes that find as many of the missing pictures are tried in this order and the first
// is named: none, the scene's prefix with a slash, then the scene folder's folders.
TEST(Check, OfEquallyGoodPrefixesTheFirstTriedIsNamed) {
    struct {
        const char* prefix;
        void (*files)(const TempDir&);
        const char* named;
    } cases[] = {
        {"gone/",
         [](const TempDir& d) {
             writeFile(d.file("body.bmp"), PICTURE);
             writeFile(d.file("shirt.bmp"), PICTURE);
         },
         "no prefix"},
        {"pics",
         [](const TempDir& d) {
             writeFile(d.file("other/body.bmp"), PICTURE);
             writeFile(d.file("other/shirt.bmp"), PICTURE);
         },
         "pics/"},
    };
    for (auto& c : cases) {
        SceneFiles scene;
        scene.imagePrefix = c.prefix;
        CheckRun run = checkScene(scene, c.files);
        EXPECT_EQ(run.out, "quondata.dk:1:1: error: all 2 pictures are missing under prefix " +
                               std::string(c.prefix) + "; 2 exist under " + c.named +
                               ": write that on line 1\n");
    }
}

// The folders tried as a prefix are the scene folder's own: never its parent, since a
// scene's pictures belong inside its folder (as in an archive, which holds nothing outside).
TEST(Check, TheParentFolderIsNeverAPrefix) {
    TempDir dir;
    SceneFiles scene;
    writeFile(dir.file("scene/quondata.dk"), sceneText(scene));
    writeFile(dir.file("scene/music/theme.mp3"), TRACK);
    writeFile(dir.file("body.bmp"), PICTURE);
    writeFile(dir.file("shirt.bmp"), PICTURE);
    CheckRun run = check("'" + dir.file("scene") + "'");
    EXPECT_EQ(run.out, "quondata.dk:2:89: error: picture not found: pics/body.bmp\n"
                       "quondata.dk:3:89: error: picture not found: pics/shirt.bmp\n");
}

// A finding about what a column holds names a column of the line; one about what is missing
// names the column after the line's end; one about a field (the group, the picture) names
// the field's column wherever the line ends.
TEST(Check, AColumnIsOneTheLineHoldsOrJustPastIt) {
    const std::string full = celLine("shirt", 100, 120, 2);
    const std::string group0 = "81: warning: group 0: a press on the background";
    const std::string noName = ": warning: cel 2 has no picture name: the line ends at column ";
    struct {
        std::string line;
        std::vector<std::string> found;
    } cases[] = {
        {"", {"1" + noName + "0", group0}},
        {"  1", {"4" + noName + "3", group0}},
        {full.substr(0, 86), {"87" + noName + "86"}},
        {full.substr(0, 87), {"88" + noName + "87"}}, // ends where a blank separates the name
        {full.substr(0, 87) + "x",
         {"88: warning: column 88 holds 'x' where a blank separates fix", "89" + noName + "88"}},
        {"  1\t", {"4: warning: a tab at column 4: fields are at fixed columns"}},
        {full + " ", {"94: warning: the picture name ends in 1 blank, which are part of it"}},
    };
    for (auto& c : cases) {
        SceneFiles scene;
        scene.cels[1] = c.line;
        CheckRun run = checkScene(scene, [](const TempDir& d) {
            writeFile(d.file("pics/.bmp"), PICTURE);
            writeFile(d.file("pics/shirt .bmp"), PICTURE);
        });
        std::vector<std::string> found = findingsOn(run.out, 3);
        EXPECT_EQ(found.size(), c.found.size()) << "'" << c.line << "':\n" << run.out;
        if (found.size() != c.found.size()) continue;
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_EQ(found[k].find(c.found[k]), 0u) << "'" << c.line << "':\n" << run.out;
    }
}

// A finding's text is cut to the table's 399 bytes between characters: a character cut
// short goes, one that ends right at the cut stays, and the JSON holds exactly what is kept.
TEST(Check, ALongFindingIsCutBetweenCharacters) {
    const std::string before = "picture not found: pics/";
    const std::string character = "\xF0\x9F\x98\x80"; // U+1F600
    for (size_t fits = 0; fits <= character.size(); ++fits) {
        std::string filler(399 - before.size() - fits, 'a');
        SceneFiles scene;
        scene.cels[1] = celLine(filler + character + std::string(20, 'b'), 100, 120, 2);
        TempDir dir;
        writeScene(dir, scene);
        CheckRun run = check("--json '" + dir.path + "'");
        std::string kept = before + filler + (fits == character.size() ? character : "");
        EXPECT_NE(run.out.find("\"text\": \"" + kept + "\"}"), std::string::npos)
            << fits << " bytes of the character fit:\n"
            << run.out;
    }
}

} // namespace
