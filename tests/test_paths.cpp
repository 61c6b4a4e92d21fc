// Names from Windows scenes: "\" separators and letter case that differs from the files.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "files/scene_files.h"
#include "music/playlist.h"
#include "pixels/pages.h"
#include "platform/null/null_input.h"
#include "platform/null/null_media.h"
#include "platform/window.h"
#include "scene/cel_image.h"
#include "scene/needed_files.h"
#include "tests/support.h"

namespace {

// A folder tree to run in.
struct Tree {
    InTempFolder folder;
    TempDir& dir = folder.dir;
    Tree() {
        const char* files[] = {
            "pics/shirt.bmp",
            "PANTS/Jeans.Bmp",
            // Differing only in case, one of them spelt "hat.bmp".
            "dup/Hat.bmp",
            "dup/hat.bmp",
            "dup/HAT.bmp",
            // Differing only in case, none spelt "CAP.BMP": "CAp.bmp" is first in byte order.
            "caps/cAP.bmp",
            "caps/Cap.bmp",
            "caps/CAp.bmp",
            "intl/\xC3\xA9t\xC3\xA9.bmp",
            "music/Theme.mp3",
        };
        // Each file holds its own path, so a test can tell which one it opened.
        for (const char* f : files)
            writeFile(dir.file(f), f);
    }
};

TEST(Paths, NamesResolveToTheFileTheyMean) {
    Tree tree;
    struct Case {
        const char* composed;
        const char* path;
        const char* file; // the tree's file that path opens
    };
    const Case cases[] = {
        {"pics/shirt.bmp", "pics/shirt.bmp", "pics/shirt.bmp"},
        {"pics\\shirt.bmp", "pics/shirt.bmp", "pics/shirt.bmp"},
        {"pics\\Shirt.BMP", "pics/shirt.bmp", "pics/shirt.bmp"},
        {"PICS\\SHIRT.BMP", "pics/shirt.bmp", "pics/shirt.bmp"},
        {"pants\\jeans.bmp", "PANTS/Jeans.Bmp", "PANTS/Jeans.Bmp"},
        {"dup\\HAT.bmp", "dup/HAT.bmp", "dup/HAT.bmp"},
        {"Dup\\hat.bmp", "dup/hat.bmp", "dup/hat.bmp"},
        {"DUP\\hAt.BMP", "dup/HAT.bmp", "dup/HAT.bmp"},
        {"Caps\\CAP.BMP", "caps/CAp.bmp", "caps/CAp.bmp"},
        {"pics\\\\Shirt.bmp", "pics/shirt.bmp", "pics/shirt.bmp"},
        {".\\Pics\\..\\PICS\\shirt.bmp", "./pics/../pics/shirt.bmp", "pics/shirt.bmp"},
        {"MUSIC\\theme.MP3", "music/Theme.mp3", "music/Theme.mp3"},
        // Bytes of 128 and above are not letters: only the ASCII ones fold.
        {"INTL\\\xC3\xA9T\xC3\xA9.BMP", "intl/\xC3\xA9t\xC3\xA9.bmp", "intl/\xC3\xA9t\xC3\xA9.bmp"},
    };
    for (const Case& c : cases) {
        std::string path = lookUpSceneFile(c.composed);
        EXPECT_EQ(path, c.path) << c.composed;
        EXPECT_EQ(readFile(path), c.file) << c.composed;
    }
}

TEST(Paths, NamesThatMatchNothingComeBackTranslated) {
    Tree tree;
    const char* cases[][2] = {
        {"pics\\Missing.bmp", "pics/Missing.bmp"},
        {"Nowhere\\shirt.bmp", "Nowhere/shirt.bmp"},
        {"PICS\\SHIRT.BMP\\x", "PICS/SHIRT.BMP/x"},
        {"intl\\\xC3\x89T\xC3\x89.bmp", "intl/\xC3\x89T\xC3\x89.bmp"},
        {"pics\\shirt", "pics/shirt"},
        // A name in another case is never matched by an entry it only begins, or that only
        // begins it.
        {"PICS\\SHIRT", "PICS/SHIRT"},
        {"PIC\\shirt.bmp", "PIC/shirt.bmp"},
        {"PICS\\SHIRT.BMPX", "PICS/SHIRT.BMPX"},
        {"PICSX\\shirt.bmp", "PICSX/shirt.bmp"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookUpSceneFile(c[0]), c[1]) << c[0];
}

TEST(Paths, AbsoluteNamesAreLookedUpFromTheRoot) {
    Tree tree;
    EXPECT_EQ(lookUpSceneFile((tree.dir.path + "\\PICS\\Shirt.bmp").c_str()),
              tree.dir.path + "/pics/shirt.bmp");
    EXPECT_EQ(lookUpSceneFile((tree.dir.path + "/Pics/Gone.bmp").c_str()),
              tree.dir.path + "/Pics/Gone.bmp");
}

// The openings themselves go through the lookup, while the stop names the file as composed.
TEST(Paths, PicturesAndTracksOpenThroughTheLookup) {
    Tree tree;
    EXPECT_EQ(fileExists("PICS\\Shirt.BMP"), -1);
    EXPECT_EQ(fileExists("Pics\\Gone.bmp"), 0);
    EXPECT_EQ(fileExists("pics"), 0); // a folder is still no file

    // A header with sizes 6 by 9 at bytes 18-25, under a name in another case.
    std::string header =
        "BM" + std::string(12, '\0') + std::string("\x28\0\0\0\x06\0\0\0\x09\0\0\0", 12);
    writeFile("cels/body.bmp", header);
    forgetFolderListings(); // a folder that changed after it was looked in
    if (!pagesOpen()) openWindow(640, 480, 2);
    Scene scene{};
    loadCelImage(scene, 2, "CELS\\Body");
    EXPECT_EQ(celRecord(scene, 2).width, 6);
    EXPECT_EQ(celRecord(scene, 2).height, 9);

    nullMediaReset();
    openTrack(1, "Music\\THEME.mp3");
    EXPECT_EQ(std::string(nullMediaLog()), "open SND1 music/Theme.mp3\n");

    ChildResult stop = runInChild([&scene] { loadCelImage(scene, 1, "Pics\\Gone"); });
    EXPECT_EQ(stop.standardError, "Pics\\Gone.bmp - file not found\n");
    ChildResult trackStop = runInChild([] { openTrack(2, "Music\\Gone.mp3"); });
    EXPECT_EQ(trackStop.standardError, "Music\\Gone.mp3 - file not found\n");
}

// Thousands of names in another case, each looked up twice (as the existence test and the
// open do): every folder on their way is listed once, and the answers are those of a fresh
// listing, the first in byte order among names that differ only in case.
TEST(Paths, EachFolderIsListedOnceForManyNames) {
    Tree tree;
    for (int32_t k = 0; k < 300; ++k)
        writeFile("music/t" + std::to_string(k) + ".mp3", "");
    writeFile("music/DUP.mp3", "");
    writeFile("music/Dup.mp3", "");
    forgetFolderListings();
    int32_t before = folderListingCount();
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t k = 0; k < 300; ++k) {
            std::string name = "MUSIC\\T" + std::to_string(k) + ".mp3";
            EXPECT_EQ(lookUpSceneFile(name.c_str()), "music/t" + std::to_string(k) + ".mp3");
            EXPECT_EQ(fileExists(name), -1);
        }
        EXPECT_EQ(lookUpSceneFile("Music\\dup.MP3"), "music/DUP.mp3");
        EXPECT_EQ(lookUpSceneFile("music\\Theme.MP3"), "music/Theme.mp3");
        EXPECT_EQ(lookUpSceneFile("MUSIC\\absent.mp3"), "MUSIC/absent.mp3");
        EXPECT_EQ(lookUpSceneFile("PICS\\Shirt.bmp"), "pics/shirt.bmp");
    }
    // The working folder, music and pics.
    EXPECT_EQ(folderListingCount() - before, 3);
    forgetFolderListings();
    EXPECT_EQ(lookUpSceneFile("MUSIC\\T7.mp3"), "music/t7.mp3");
    EXPECT_EQ(folderListingCount() - before, 5) << "after forgetting, listed anew";
}

// Every ASCII letter folds, both ways: a name spelt in capitals finds a file in small
// letters and the other way round.
TEST(Paths, EveryLetterFoldsBothWays) {
    Tree tree;
    for (char small = 'a'; small <= 'z'; ++small) {
        char capital = char(small - 'a' + 'A');
        writeFile(std::string("letters/x") + small + ".bmp", "");
        writeFile(std::string("letters/Y") + capital + ".BMP", "");
    }
    forgetFolderListings();
    for (char small = 'a'; small <= 'z'; ++small) {
        char capital = char(small - 'a' + 'A');
        EXPECT_EQ(lookUpSceneFile((std::string("letters\\X") + capital + ".BMP").c_str()),
                  std::string("letters/x") + small + ".bmp");
        EXPECT_EQ(lookUpSceneFile((std::string("letters\\y") + small + ".bmp").c_str()),
                  std::string("letters/Y") + capital + ".BMP");
    }
}

// Beyond the folders that the lookup keeps (1024), each folder is listed anew for every name
// and gives the same answers: the exact spelling, else the first match in byte order.
TEST(Paths, FoldersBeyondTheKeptOnesAreListedForEachName) {
    Tree tree;
    constexpr int32_t FOLDERS = 1030;
    auto folder = [](int32_t k) { return "many/d" + std::to_string(k); };
    for (int32_t k = 0; k < FOLDERS; ++k)
        writeFile(folder(k) + "/Cel.bmp", "");
    for (const char* name : {"cAP.bmp", "Cap.bmp", "CAp.bmp", "hat.bmp", "HAT.bmp"})
        writeFile(folder(FOLDERS - 1) + "/" + name, "");
    forgetFolderListings();
    for (int32_t k = 0; k < FOLDERS - 1; ++k)
        ASSERT_EQ(lookUpSceneFile(("MANY\\D" + std::to_string(k) + "\\cel.BMP").c_str()),
                  folder(k) + "/Cel.bmp");
    std::string last = folder(FOLDERS - 1);
    struct Case {
        const char* name;
        const char* found;
        int32_t listings; // an exact spelling needs none
    };
    const Case cases[] = {
        {"many/D1029/CAP.BMP", "CAp.bmp", 1}, {"many/D1029/CAP.BMP", "CAp.bmp", 1},
        {"many/D1029/hat.bmp", "hat.bmp", 0}, {"many/D1029/Hat.bmp", "HAT.bmp", 1},
        {"many/D1029/cel.bmp", "Cel.bmp", 1},
    };
    for (const Case& c : cases) {
        int32_t before = folderListingCount();
        EXPECT_EQ(lookUpSceneFile(c.name), last + "/" + c.found) << c.name;
        EXPECT_EQ(folderListingCount() - before, c.listings) << c.name;
    }
    EXPECT_EQ(lookUpSceneFile("many/D1029/absent.bmp"), "many/D1029/absent.bmp");
}

} // namespace
