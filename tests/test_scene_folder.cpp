// The scene folder: its name for the title bar (always UTF-8, cut only between characters),
// and the folder a linked scene file is read in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/scene_folder.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "tests/archive_maker.h"
#include "tests/support.h"

namespace {

struct Case {
    const char* folder; // the working directory's own name, as bytes
    size_t size;        // of the buffer given
    const char* name;   // what the title shows
};

TEST(SceneFolder, IsTheWorkingDirectorysNameAsUtf8CutBetweenCharacters) {
    // clang-format off
    const Case cases[] = {
        {"Summer dolls", 256, "Summer dolls"},
        {"caf\xC3\xA9 \xF0\x9F\x91\x97", 256, "caf\xC3\xA9 \xF0\x9F\x91\x97"},
        {"a\xFF" "b", 256, "a\xEF\xBF\xBD" "b"},           // a byte that is no character
        {"\xC0\xAF", 256, "\xEF\xBF\xBD\xEF\xBF\xBD"},      // an overlong "/"
        {"\xED\xA0\x80", 256, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xE2\x82", 256, "\xEF\xBF\xBD\xEF\xBF\xBD"},      // a character cut off
        {"two\nlines", 256, "two\xEF\xBF\xBDlines"},        // a control character
        {"ab\xC3\xA9\xC3\xA9", 5, "ab\xC3\xA9"},            // no room for the second
    };
    // clang-format on
    for (const Case& c : cases) {
        InTempFolder here;
        std::string folder = here.dir.file(c.folder);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        char name[256];
        sceneFolderName(name, c.size);
        EXPECT_EQ(std::string(name), c.name) << c.folder;
        ASSERT_EQ(chdir(here.dir.path.c_str()), 0); // so the folder can go
    }
}

TEST(SceneFolder, TheRootHasNoName) {
    InTempFolder here;
    ASSERT_EQ(chdir("/"), 0);
    char name[16] = "x";
    sceneFolderName(name, sizeof name);
    EXPECT_STREQ(name, "");
}

// A folder whose quondata.dk links to a scene file elsewhere is the scene of that file: its
// pictures are named from where it really lies, and the folder of the link holds none.
TEST(SceneFolder, ALinkedSceneFileIsReadWhereItLies) {
    TempDir dir;
    writeFile(dir.file("real/quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("real/pics/cel.bmp"),
              readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp"));
    ASSERT_EQ(mkdir(dir.file("linked").c_str(), 0700), 0);
    ASSERT_EQ(symlink("../real/quondata.dk", dir.file("linked/quondata.dk").c_str()), 0);
    SceneArgument scene{SCENE_HERE, std::string()};
    std::string reason;
    ASSERT_TRUE(classifyScene(dir.file("linked").c_str(), scene, reason)) << reason;
    EXPECT_EQ(scene.kind, SCENE_FOLDER);
    EXPECT_EQ(scene.path, std::filesystem::canonical(dir.file("real")).string());
    ChildResult started = runInChild([&scene] {
        std::string reason;
        if (!enterScene(scene, reason)) _exit(2);
        static Scene loaded;
        startUp(loaded, scene);
        if (!celRecord(loaded, 1).image) _exit(3);
    });
    EXPECT_EQ(started.exitStatus, 0) << started.standardError;
}

} // namespace
