// The scene's files: lookup, listing, bytes and streams of the build's folder, and another
// implementation chosen at run time carrying every opening with it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/scene_files.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "scene/load_picture.h"
#include "scene/needed_files.h"
#include "tests/support.h"

namespace {

TEST(SceneFiles, LookUpPrefersTheExactNameThenFoldsCaseAndSeparators) {
    InTempFolder folder;
    writeFile("Pics/Shirt.bmp", "upper");
    writeFile("Pics/shirt.bmp", "lower");
    EXPECT_EQ(lookUpSceneFile("Pics/shirt.bmp"), "Pics/shirt.bmp");
    EXPECT_EQ(lookUpSceneFile("Pics\\Shirt.bmp"), "Pics/Shirt.bmp");
    EXPECT_EQ(lookUpSceneFile("PICS\\SHIRT.BMP"), "Pics/Shirt.bmp"); // first in byte order
    EXPECT_EQ(lookUpSceneFile("pics\\gone.bmp"), "pics/gone.bmp");
}

void collect(void* owner, const char* name) {
    static_cast<std::vector<std::string>*>(owner)->push_back(name);
}

TEST(SceneFiles, ListsAFolder) {
    InTempFolder folder;
    writeFile("cels/a.bmp", "");
    writeFile("cels/B.bmp", "");
    writeFile("cels/sub/c.bmp", "");
    std::vector<std::string> names;
    ASSERT_TRUE(listSceneFolder("cels", collect, &names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B.bmp", "a.bmp", "sub"}));
    EXPECT_FALSE(listSceneFolder("absent", collect, &names));
}

TEST(SceneFiles, ReadsBytesAndStreamsAndRefusesWhatIsNoFile) {
    InTempFolder folder;
    std::string content(200000, '\0');
    for (size_t k = 0; k < content.size(); ++k)
        content[k] = char(k * 7 + k / 251);
    writeFile("./track.mp3", content);

    std::string bytes;
    ASSERT_TRUE(readWholeSceneFile("track.mp3", bytes));
    EXPECT_EQ(bytes, content);

    SceneFile file = openSceneFile("track.mp3");
    ASSERT_EQ(file.error, 0);
    EXPECT_EQ(file.size, int64_t(content.size()));
    unsigned char piece[16] = {};
    // Any offset, backwards too, and a short read at the end.
    for (int64_t offset : {int64_t(150000), int64_t(3), int64_t(199990)}) {
        int32_t got = readSceneFile(file, offset, piece, 16);
        int32_t expected = int32_t(std::min<int64_t>(16, int64_t(content.size()) - offset));
        ASSERT_EQ(got, expected) << offset;
        EXPECT_EQ(std::memcmp(piece, content.data() + offset, size_t(got)), 0) << offset;
    }
    EXPECT_EQ(readSceneFile(file, int64_t(content.size()), piece, 16), 0);
    closeSceneFile(file);
    EXPECT_EQ(readSceneFile(file, 0, piece, 16), 0) << "a closed file reads nothing";

    writeFile("pics/x.bmp", "");
    EXPECT_EQ(openSceneFile("absent.bmp").error, ENOENT);
    EXPECT_EQ(openSceneFile("pics").error, FILE_NOT_REGULAR);
    EXPECT_FALSE(readWholeSceneFile("absent.bmp", bytes));
    EXPECT_EQ(fileExists("absent.bmp"), 0);
    EXPECT_EQ(fileExists("pics"), 0);
}

TEST(SceneFiles, AnImplementationChosenAtRunTimeCarriesEveryOpening) {
    InTempFolder folder;
    writeFile("./cel.bmp", "on the disk");
    // 1 x 1, 24 bits, the pixel 00112233.
    holdInMemory("cel.bmp", "BM" + std::string(8, '\0') + std::string("\x36\0\0\0\x28\0\0\0", 8) +
                                std::string("\1\0\0\0\1\0\0\0\1\0\x18\0", 12) +
                                std::string(24, '\0') + std::string("\x33\x22\x11\0", 4));
    useSceneFiles(&MEMORY_FILES);
    EXPECT_EQ(fileExists("cel.bmp"), -1);
    EXPECT_EQ(fileExists("other.bmp"), 0);
    if (!pagesOpen()) openPages(64, 64, 2);
    Image* image = createImage(1, 1);
    EXPECT_EQ(loadPicture(lookUpSceneFile("cel.bmp").c_str(), image), STATUS_OK);
    EXPECT_EQ(readPixel(image, 0, 0), 0xFF112233u);
    freeImage(image);
    useSceneFiles(nullptr);
    EXPECT_EQ(lookUpSceneFile("cel.bmp"), "cel.bmp");
    EXPECT_EQ(fileExists("other.bmp"), 0);
}

} // namespace
