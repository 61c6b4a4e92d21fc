// The command line of both programs: the scene as a folder, a scene file or an archive, and
// the statuses of help, version and wrong command lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/archive_maker.h"
#include "tests/support.h"

namespace {

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// The program run in folder with arguments (shell words), on SDL's dummy drivers, ending
// after its first frame; a run that hangs (a stop waiting for a key) ends with 124. The
// wrapper (shell words) runs the program.
ProgramRun run(const char* program, const std::string& folder, const std::string& arguments,
               const std::string& wrapper = "") {
    TempDir outputs;
    std::string command = "cd '" + folder +
                          "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                          "DOLVAN_EXIT_AFTER_FIRST_FRAME=1 timeout 20 " +
                          wrapper + " '" + program + "' " + arguments + " >'" +
                          outputs.file("out") + "' 2>'" + outputs.file("err") + "'";
    int raw = std::system(command.c_str());
    return ProgramRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(outputs.file("out")),
                      readFile(outputs.file("err"))};
}

// A scene in scene/ (its file spelt QUONDATA.DK), the same in scene.zip below a folder, a
// link to its scene file, a link named "-" to its folder, a folder without a scene and a
// link to another file.
struct Scenes {
    TempDir dir;
    Scenes() {
        std::string picture = readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
        std::string track = readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3");
        writeFile(dir.file("scene/QUONDATA.DK"), archivemaker::sceneText());
        writeFile(dir.file("scene/pics/cel.bmp"), picture);
        writeFile(dir.file("scene/music/a.mp3"), track);
        writeFile(dir.file("scene.zip"),
                  archivemaker::make({{"top/quondata.dk", archivemaker::sceneText()},
                                      {"top/pics/cel.bmp", picture}}));
        writeFile(dir.file("empty/readme.txt"), "no scene");
        writeFile(dir.file("other.txt"), "text");
        writeFile(dir.file("badlink/readme.txt"), "a link to a file of another name");
        EXPECT_EQ(symlink(dir.file("scene/QUONDATA.DK").c_str(), dir.file("quondata.dk").c_str()),
                  0);
        EXPECT_EQ(symlink(dir.file("other.txt").c_str(), dir.file("badlink/quondata.dk").c_str()),
                  0);
        EXPECT_EQ(symlink(dir.file("scene").c_str(), dir.file("-").c_str()), 0);
    }
};

struct Row {
    const char* arguments;
    const char* where; // the folder it runs in, below the scenes' folder
    int status;
    const char* err; // a part of standard error ("" for none at all)
    const char* out; // a part of standard output
};

// One row run through the viewer in its folder below dir.
void expectRow(const Row& r, const TempDir& dir, const std::string& wrapper) {
    ProgramRun got = run(DOLVAN_BINARY, dir.file(r.where), r.arguments, wrapper);
    EXPECT_EQ(got.status, r.status) << r.arguments << "\n" << got.err;
    if (*r.err == 0) {
        EXPECT_EQ(got.err, "") << r.arguments;
    }
    EXPECT_NE(got.err.find(r.err), std::string::npos) << r.arguments << ": " << got.err;
    EXPECT_NE(got.out.find(r.out), std::string::npos) << r.arguments << ": " << got.out;
}

TEST(CommandLine, ViewerOpensEachKindOfSceneAndRefusesTheRest) {
    Scenes s;
    // clang-format off
    const Row rows[] = {
        {"", "scene", 0, "", ""},
        {"scene", ".", 0, "", ""},
        {"scene/QUONDATA.DK", ".", 0, "", ""},
        {"../quondata.dk", "empty", 0, "", ""},
        {"scene.zip", ".", 0, "", ""},
        {"-- scene.zip", ".", 0, "", ""},
        {"-", ".", 0, "", ""}, // a lone dash is a name, not an option
        {"--help", ".", 0, "", "usage: dolvan [SCENE]"},
        {"--version", ".", 0, "", "dolvan 0."},
        {"scene scene.zip", ".", 2, "dolvan: one scene at most\nusage: dolvan [SCENE]", ""},
        {"--frobnicate", ".", 2, "dolvan: unknown option --frobnicate\nusage:", ""},
        {"nowhere", ".", 1, "dolvan: nowhere: no such file or folder\n", ""},
        {"-", "empty", 1, "dolvan: -: no such file or folder\n", ""},
        {"empty", ".", 1, "dolvan: empty: a folder without a scene file (quondata.dk)\n", ""},
        {"badlink/quondata.dk", ".", 1, "/other.txt, which is not named quondata.dk\n", ""},
        {"other.txt", ".", 1, "dolvan: other.txt: not a scene file (quondata.dk) or an archive", ""},
    };
    // clang-format on
    for (const Row& r : rows)
        expectRow(r, s.dir, "");
}

// A folder the user may not read is not said to lack a scene: the refusal names the denial,
// whether the folder cannot be entered or only not listed (its scene file spelt QUONDATA.DK
// is found only by listing). Root reads every folder: there the program runs without the
// capabilities that pass over permissions.
// A folder of scenes opens its chooser (which ends after its first page here); one whose
// only archive holds no scene is refused as any folder without a scene file.
TEST(CommandLine, AFolderOfScenesOpensTheChooser) {
    TempDir dir;
    std::string picture = readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
    writeFile(dir.file("shelf/one/quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("shelf/one/pics/cel.bmp"), picture);
    writeFile(dir.file("shelf/two.zip"),
              archivemaker::make(
                  {{"quondata.dk", archivemaker::sceneText()}, {"pics/cel.bmp", picture}}));
    writeFile(dir.file("notes/notes.zip"), archivemaker::make({{"readme.txt", "no scene"}}));
    std::string cache = "env XDG_CACHE_HOME='" + dir.file("cache") + "'";
    // clang-format off
    const Row rows[] = {
        {"shelf", ".", 0, "", ""},
        {"", "shelf", 0, "", ""},
        {"--page 3 shelf", ".", 0, "", ""}, // past the last page: the last
        {"--chooser shelf --page 1 shelf/one", ".", 0, "", ""},
        {"--page 0 shelf", ".", 2, "dolvan: --page takes a page number from 1\nusage:", ""},
        {"--page x1 shelf", ".", 2, "dolvan: --page takes a page number from 1\nusage:", ""},
        {"shelf --chooser", ".", 2, "dolvan: --chooser needs a value\nusage:", ""},
        {"notes", ".", 1, "dolvan: notes: a folder without a scene file (quondata.dk)\n", ""},
    };
    // clang-format on
    for (const Row& r : rows)
        expectRow(r, dir, cache);
    // Started with nothing to open where there is no scene: the collection the settings name
    // (relative to the settings file), here in the folder whose only archive holds none.
    writeFile(dir.file("config/dolvan/settings.txt"), "# mine\r\n collection = ../../shelf\r\n");
    expectRow(Row{"", "notes", 0, "", ""}, dir,
              cache + " XDG_CONFIG_HOME='" + dir.file("config") + "'");
}

TEST(CommandLine, AFolderThatCannotBeReadIsSaidToBeDenied) {
    Scenes s;
    writeFile(s.dir.file("locked/quondata.dk"), archivemaker::sceneText());
    writeFile(s.dir.file("unlisted/QUONDATA.DK"), archivemaker::sceneText());
    ASSERT_EQ(chmod(s.dir.file("locked").c_str(), 0), 0);
    ASSERT_EQ(chmod(s.dir.file("unlisted").c_str(), 0100), 0);
    std::string wrapper =
        geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search" : "";
    for (const char* folder : {"locked", "unlisted"}) {
        ProgramRun got = run(DOLVAN_BINARY, s.dir.path, folder, wrapper);
        EXPECT_EQ(got.status, 1) << folder;
        EXPECT_EQ(got.err, std::string("dolvan: ") + folder +
                               ": cannot read the folder: Permission denied\n");
    }
    chmod(s.dir.file("locked").c_str(), 0700);
    chmod(s.dir.file("unlisted").c_str(), 0700);
}

// The checker takes the same scenes; findings in an archive name the scene file inside it,
// and the files the scene never uses.
TEST(CommandLine, CheckerNamesTheSceneFileInsideTheArchive) {
    Scenes s;
    writeFile(s.dir.file("extra.zip"),
              archivemaker::make({{"a/Quondata.dk", archivemaker::sceneText()},
                                  {"a/notes.txt", "unused"},
                                  {"b/x/quondata.dk", "deeper"}}));
    ProgramRun got = run(DOLVAN_CHECK, s.dir.path, "extra.zip");
    EXPECT_EQ(got.out,
              "extra.zip!a/Quondata.dk: warning: scene file found only by ignoring case: "
              "Quondata.dk\n"
              "extra.zip!a/Quondata.dk: warning: archive entry the scene never uses: a/notes.txt\n"
              "extra.zip!a/Quondata.dk: warning: archive entry the scene never uses: "
              "b/x/quondata.dk\n"
              "extra.zip!a/Quondata.dk:2:89: error: picture not found: pics\\cel.bmp\n");
    EXPECT_EQ(got.status, 1);
    for (const char* scene : {"scene.zip", "scene", "scene/QUONDATA.DK"}) {
        got = run(DOLVAN_CHECK, s.dir.path, scene);
        EXPECT_EQ(got.status, 0) << scene << ": " << got.out;
    }
    got = run(DOLVAN_CHECK, s.dir.path, "other.txt");
    EXPECT_EQ(got.out, "quondata.dk: error: scene folder cannot be opened: other.txt (not a "
                       "scene file (quondata.dk) or an archive that dolvan reads (zip, lzh, 7z, "
                       "tar, tar.gz))\n");
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(run(DOLVAN_CHECK, s.dir.path, "--version").out.substr(0, 13), "dolvan-check ");
}

} // namespace
