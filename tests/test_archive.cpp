// Scenes read from archives in memory: names looked up as in a folder, never outside the
// archive, and every hostile archive refused with its reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "files/scene_files.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "scene/scene.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "tests/archive_maker.h"
#include "tests/support.h"

namespace {

using archivemaker::Entry;
using archivemaker::make;

constexpr size_t BUDGET = 1 << 20;

std::string tree(const std::vector<Entry>& entries, const char* format = "zip",
                 const char* options = nullptr) {
    return make(entries, format, options);
}

ArchiveOutcome openBytes(const std::string& bytes, size_t budget = BUDGET) {
    closeArchive();
    return openArchiveBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            budget);
}

// What a looked-up name opens to: its bytes, or "" when it does not open.
std::string opened(const char* composed) {
    std::string bytes;
    return readWholeSceneFile(lookUpSceneFile(composed).c_str(), bytes) ? bytes : "";
}

// The same names in a folder and in an archive (below a folder of its own) look up alike.
TEST(Archive, LooksUpNamesAsTheFolderDoes) {
    const char* files[] = {"quondata.dk",     "Pics/Shirt.bmp",  "Pics/shirt.bmp", "pics2/HAT.bmp",
                           "music/Theme.mp3", "music/theme.MP3", "Deep/er/Cel.bmp"};
    const char* names[] = {"Pics\\shirt.bmp",   "PICS\\SHIRT.BMP",
                           "pics2\\hat.bmp",    "Music\\theme.mp3",
                           "MUSIC\\THEME.MP3",  "pics\\gone.bmp",
                           "QUONDATA.DK",       "pics2/./HAT.bmp",
                           "deep\\ER\\cel.BMP", "Pics",
                           "Pics\\\\Shirt.bmp", ""};
    InTempFolder here;
    std::vector<Entry> entries;
    for (const char* f : files) {
        writeFile(here.dir.file(f), f);
        entries.push_back(Entry{std::string("Scene/") + f, f});
    }
    std::vector<std::string> inFolder, openedInFolder;
    for (const char* n : names) {
        inFolder.push_back(lookUpSceneFile(n));
        openedInFolder.push_back(opened(n));
    }
    ASSERT_TRUE(openBytes(tree(entries)).opened);
    useSceneFiles(&ARCHIVE_FILES);
    for (size_t k = 0; k < std::size(names); ++k) {
        EXPECT_EQ(lookUpSceneFile(names[k]), inFolder[k]) << names[k];
        EXPECT_EQ(opened(names[k]), openedInFolder[k]) << names[k];
    }
    std::vector<std::string> listed;
    ASSERT_TRUE(listSceneFolder(
        ".",
        [](void* o, const char* n) { static_cast<std::vector<std::string>*>(o)->push_back(n); },
        &listed));
    EXPECT_EQ(listed, (std::vector<std::string>{"Deep", "Pics", "music", "pics2", "quondata.dk"}));
    EXPECT_EQ(openSceneFile("Pics").error, FILE_NOT_REGULAR);
    useSceneFiles(nullptr);
    closeArchive();
}

// Names are bytes, as in a folder: those stored, or the UTF-8 of a name marked as UTF-8.
TEST(Archive, NamesBeyondAsciiAreTheirBytes) {
    std::string zip = tree({{"quondata.dk", "s"}, {"pics/AA.bmp", "sjis"}, {"pics/BBB.bmp", "u8"}});
    zip = archivemaker::withZipName(zip, "pics/AA.bmp", "pics/\x95\x9e.bmp", false);
    zip = archivemaker::withZipName(zip, "pics/BBB.bmp", "pics/\xe6\x9c\x8d.bmp", true);
    ArchiveOutcome o = openBytes(zip);
    ASSERT_TRUE(o.opened) << o.reason;
    useSceneFiles(&ARCHIVE_FILES);
    EXPECT_EQ(opened("PICS\\\x95\x9e.bmp"), "sjis");
    EXPECT_EQ(opened("pics\\\xe6\x9c\x8d.BMP"), "u8");
    useSceneFiles(nullptr);
    closeArchive();
}

// A name climbs within the archive, and never out of it: not to the folder the program runs
// in, not to the root.
TEST(Archive, NamesNeverLeaveTheArchive) {
    InTempFolder here;
    writeFile(here.dir.file("secret.bmp"), "on disk");
    ASSERT_TRUE(openBytes(tree({{"Scene/quondata.dk", "scene"}, {"other/x.bmp", "x"}})).opened);
    useSceneFiles(&ARCHIVE_FILES);
    EXPECT_EQ(opened("..\\other\\X.BMP"), "x");
    for (const char* outside :
         {"..\\..\\secret.bmp", "../secret.bmp", "secret.bmp", "/etc/passwd",
          "C:\\Scene\\quondata.dk", "/Scene/quondata.dk", "..\\..\\..\\..\\etc\\passwd"}) {
        EXPECT_EQ(opened(outside), "") << outside;
        EXPECT_NE(openSceneFile(outside).error, 0) << outside;
    }
    useSceneFiles(nullptr);
    closeArchive();
}

TEST(Archive, TakesTheShallowestSceneFileAndNamesTiesInOtherFolders) {
    ASSERT_TRUE(openBytes(tree({{"a/b/quondata.dk", "deep"},
                                {"a/QUONDATA.DK", "top"},
                                {"c/d/quondata.dk", "deep too"}}))
                    .opened);
    EXPECT_STREQ(archiveSceneFileName(), "a/QUONDATA.DK");
    useSceneFiles(&ARCHIVE_FILES);
    EXPECT_EQ(opened("quondata.dk"), "top");
    useSceneFiles(nullptr);
    ArchiveOutcome tie = openBytes(tree({{"a/quondata.dk", "1"}, {"b/Quondata.dk", "2"}}));
    EXPECT_FALSE(tie.opened);
    EXPECT_STREQ(tie.reason, "holds several scene files at the same depth: a/quondata.dk, "
                             "b/Quondata.dk");
    closeArchive();
}

// Every format a scene comes in gives back the same names and bytes.
TEST(Archive, ReadsEachFormat) {
    std::string big(100000, 'z');
    std::vector<Entry> entries = {{"s/", "", AE_IFDIR},
                                  {"s/quondata.dk", "scene"},
                                  {"s/pics/cel.bmp", big},
                                  {"s/empty.mp3", ""}};
    struct Format {
        const char* format;
        const char* options;
        const char* filter;
    };
    for (Format f :
         {Format{"zip", "zip:compression=store", nullptr},
          Format{"zip", "zip:compression=deflate", nullptr}, Format{"7zip", nullptr, nullptr},
          Format{"pax", nullptr, nullptr}, Format{"ustar", nullptr, "gzip"}}) {
        SCOPED_TRACE(std::string(f.format) + (f.options ? f.options : "") +
                     (f.filter ? "+gz" : ""));
        ArchiveOutcome o = openBytes(make(entries, f.format, f.options, f.filter));
        ASSERT_TRUE(o.opened) << o.reason;
        EXPECT_EQ(archiveEntryCount(), 3);
        useSceneFiles(&ARCHIVE_FILES);
        EXPECT_EQ(opened("PICS\\cel.bmp"), big);
        EXPECT_EQ(opened("quondata.dk"), "scene");
        EXPECT_EQ(openSceneFile("empty.mp3").size, 0);
        useSceneFiles(nullptr);
    }
    closeArchive();
}

std::vector<Entry> manyEntries(int32_t count) {
    std::vector<Entry> entries = {{"quondata.dk", "scene"}};
    for (int32_t k = 0; k < count; ++k)
        entries.push_back(Entry{"e/" + std::to_string(k), ""});
    return entries;
}

struct Hostile {
    const char* what;
    std::string bytes;
    const char* reason; // a part of the reason
};

std::vector<Hostile> hostileArchives() {
    std::string scene = "quondata.dk";
    std::string zeros(BUDGET + 1, '\0');
    std::string half(BUDGET / 2 + 1000, '\0');
    std::string plain = tree({{scene, "s"}, {"pics/cel.bmp", std::string(4000, 'p')}}, "zip",
                             "zip:compression=store");
    std::string noise(40000, 0);
    uint32_t seed = 1;
    for (char& c : noise)
        c = char((seed = seed * 1103515245u + 12345u) >> 24);
    std::string corrupt = tree({{scene, "s"}, {"cel.bmp", noise}});
    corrupt[corrupt.find("cel.bmp") + 2000] ^= 0x55; // inside the deflated bytes
    return {
        {"an entry larger than the budget", tree({{scene, "s"}, {"big.bmp", zeros}}),
         "big.bmp claims 1048577 bytes, more than the"},
        {"an entry that claims more than it holds",
         make({{scene, "s"}, {"big.bmp", "", AE_IFREG, "", false, 1 << 30}}, "pax"),
         "big.bmp claims 1073741824 bytes"},
        {"entries past the budget together", tree({{scene, "s"}, {"a.bmp", half}, {"b.bmp", half}}),
         "b.bmp claims"},
        {"too many entries (zip)", tree(manyEntries(MAX_ARCHIVE_ENTRIES + 1)),
         "holds more than 65536 entries"},
        {"too many entries (tar.gz)",
         make(manyEntries(MAX_ARCHIVE_ENTRIES + 1), "ustar", nullptr, "gzip"),
         "holds more than 65536 entries"},
        {"a symbolic link", make({{scene, "s"}, {"cel.bmp", "", AE_IFLNK, "/etc/passwd"}}, "pax"),
         "cel.bmp is a link"},
        {"a hard link", make({{scene, "s"}, {"cel.bmp", "", AE_IFREG, scene, true}}, "pax"),
         "cel.bmp is a link"},
        {"a pipe", make({{scene, "s"}, {"cel.bmp", "", AE_IFIFO}}, "pax"),
         "cel.bmp is not a plain file"},
        {"a name with ..", tree({{scene, "s"}, {"pics/../../cel.bmp", "x"}}),
         "pics/../../cel.bmp names a place outside the archive"},
        {"an absolute name", make({{scene, "s"}, {"/etc/cel.bmp", "x"}}, "pax"),
         "/etc/cel.bmp names a place outside"},
        {"a drive letter", tree({{scene, "s"}, {"C:\\cel.bmp", "x"}}), "names a place outside"},
        {"an encrypted entry",
         make({{scene, "s"}}, "zip", "zip:encryption=zipcrypt", nullptr, "pw"),
         "quondata.dk is encrypted"},
        {"an unsupported method", archivemaker::withZipMethod(plain, 97), "cannot be read"},
        {"a truncated archive", plain.substr(0, plain.size() / 2), "Truncated"},
        {"corrupt deflated bytes", corrupt, "cel.bmp cannot be read"},
        {"not an archive", std::string("just some text\n"), "not an archive that dolvan reads"},
        {"no scene file", tree({{"pics/cel.bmp", "x"}}), "holds no scene file (quondata.dk)"},
        {"a name twice", tree({{scene, "s"}, {"cel.bmp", "1"}, {"cel.bmp", "2"}}),
         "cel.bmp is in the archive twice"},
        {"a folder spelt as the scene file", tree({{"QUONDATA.DK", "s"}, {"quondata.dk/x", "x"}}),
         "QUONDATA.DK is hidden by a folder named quondata.dk beside it"},
    };
}

// Each is refused with its own one-line reason, holding nothing afterwards.
TEST(Archive, RefusesHostileArchivesWithTheirReason) {
    for (const Hostile& h : hostileArchives()) {
        ArchiveOutcome o = openBytes(h.bytes);
        EXPECT_FALSE(o.opened) << h.what;
        EXPECT_NE(std::string(o.reason).find(h.reason), std::string::npos)
            << h.what << ": " << o.reason;
        EXPECT_EQ(std::string(o.reason).find('\n'), std::string::npos) << h.what;
        EXPECT_EQ(archiveHeldBytes(), 0u) << h.what;
    }
}

// The archive file's own bytes count against the budget while its entries are expanded.
TEST(Archive, TheFileItselfCountsAgainstTheBudget) {
    TempDir dir;
    std::string bytes = tree({{"quondata.dk", "s"}, {"cel.bmp", std::string(BUDGET / 2, 'r')}},
                             "zip", "zip:compression=store");
    writeFile(dir.file("scene.zip"), bytes);
    EXPECT_TRUE(openBytes(bytes, BUDGET).opened) << "in memory, the bytes are the caller's";
    ArchiveOutcome o = openArchiveFile(dir.file("scene.zip").c_str(), BUDGET);
    EXPECT_FALSE(o.opened);
    EXPECT_NE(std::string(o.reason).find("cel.bmp claims 524288 bytes"), std::string::npos)
        << o.reason;
    closeArchive();
    EXPECT_TRUE(testArchiveFile(dir.file("scene.zip").c_str(), 2 * BUDGET).opened);
    EXPECT_EQ(archiveHeldBytes(), 0u) << "a test holds nothing";
    closeArchive();
}

// Start-up on an archive loads the same pictures as start-up in the folder it was made of,
// and tells which files the scene used.
TEST(Archive, StartUpLoadsTheSceneFromTheArchive) {
    std::string picture = readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
    std::string track = readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3");
    TempDir dir;
    writeFile(dir.file("scene/quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("scene/pics/cel.bmp"), picture);
    writeFile(dir.file("scene.zip"), tree({{"Scene/Quondata.dk", archivemaker::sceneText()},
                                           {"Scene/Pics/CEL.BMP", picture},
                                           {"Scene/readme.txt", "hello"}}));
    Scene fromFolder{}, fromArchive{};
    {
        InTempFolder here;
        SceneArgument folder{SCENE_FOLDER, dir.file("scene")};
        std::string reason;
        ASSERT_TRUE(enterScene(folder, reason)) << reason;
        startUp(fromFolder, folder);
    }
    startUp(fromArchive, SceneArgument{SCENE_ARCHIVE, dir.file("scene.zip")});
    useSceneFiles(nullptr);
    Image* a = celRecord(fromFolder, 1).image;
    Image* b = celRecord(fromArchive, 1).image;
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    for (int32_t y = 0; y < a->height; ++y)
        for (int32_t x = 0; x < a->width; ++x)
            ASSERT_EQ(readPixel(a, x, y), readPixel(b, x, y)) << x << "," << y;
    EXPECT_EQ(posX(fromArchive, 1, 0), 10);
    ASSERT_EQ(archiveEntryCount(), 3);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(archiveEntryUsed(k), std::string(archiveEntryName(k)) != "Scene/readme.txt")
            << archiveEntryName(k);
    closeArchive();
}

} // namespace
