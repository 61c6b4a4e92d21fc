// The scene's files: lookup, listing, bytes and streams of the build's folder, and another
// implementation chosen at run time carrying every opening with it.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "files/name_match.h"
#include "files/picture_files.h"
#include "files/scene_files.h"
#include "names/encoding.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "pixels/text.h"
#include "platform/window.h"
#include "scene/cel_image.h"
#include "scene/load_picture.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"
#include "stage/frame.h"
#include "tests/support.h"

namespace {

// The build's own files seen through a wrapper: what is open now (the pictures' readers run
// on the decode pool's workers too), how often each call came, and reads that may stop short.
struct Watched {
    const SceneFiles* inner = &buildSceneFiles();
    int64_t stopAt = -1; // reads give nothing from this offset on; -1: the whole file
    int32_t piece = 0;   // at most this many bytes a read; 0: as many as asked
    std::mutex lock;
    std::map<intptr_t, std::string> open; // by handle: the path it was opened as
    int32_t opens = 0, reads = 0, closes = 0;
};

Watched& watched(void* context) {
    return *static_cast<Watched*>(context);
}

std::string watchedLookUp(void* context, const char* name) {
    const SceneFiles& inner = *watched(context).inner;
    return inner.lookUp(inner.context, name);
}
bool watchedList(void* context, const char* folder, void (*each)(void*, const char*), void* owner) {
    const SceneFiles& inner = *watched(context).inner;
    return inner.list(inner.context, folder, each, owner);
}
SceneFile watchedOpen(void* context, const char* path) {
    Watched& w = watched(context);
    SceneFile file = w.inner->open(w.inner->context, path);
    std::lock_guard<std::mutex> held(w.lock);
    if (file.error == 0) w.open[file.handle] = path;
    w.opens += file.error == 0;
    return file;
}
int32_t watchedRead(void* context, SceneFile& file, int64_t offset, unsigned char* out,
                    int32_t count) {
    Watched& w = watched(context);
    {
        std::lock_guard<std::mutex> held(w.lock);
        w.reads += 1;
    }
    if (w.stopAt >= 0)
        count = int32_t(std::max<int64_t>(0, std::min<int64_t>(count, w.stopAt - offset)));
    if (w.piece > 0) count = std::min(count, w.piece);
    return count > 0 ? w.inner->read(w.inner->context, file, offset, out, count) : 0;
}
void watchedClose(void* context, SceneFile& file) {
    Watched& w = watched(context);
    {
        std::lock_guard<std::mutex> held(w.lock);
        w.open.erase(file.handle);
        w.closes += 1;
    }
    w.inner->close(w.inner->context, file);
}
void watchedForget(void* context) {
    watched(context).inner->forget(watched(context).inner->context);
}
int32_t watchedListings(void* context) {
    return watched(context).inner->listings(watched(context).inner->context);
}

SceneFiles watching(Watched& w) {
    return SceneFiles{watchedLookUp, watchedList,     watchedOpen, watchedRead, watchedClose,
                      watchedForget, watchedListings, nullptr,     &w};
}

// The paths still open, the scene file aside when it may be (a load stopped while reading it).
std::vector<std::string> leftOpen(Watched& w, bool sceneFileToo) {
    std::lock_guard<std::mutex> held(w.lock);
    std::vector<std::string> paths;
    for (const auto& [handle, path] : w.open)
        if (sceneFileToo || !sameIgnoringCase(path.c_str(), SCENE_FILE_NAME)) paths.push_back(path);
    return paths;
}

std::string bmpFixture() {
    return readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
}

// A scene folder whose cels show the pictures named, each a copy of one fixture (a name
// without its picture is left missing).
void writeScene(const TempDir& dir, const std::vector<std::string>& cels,
                const std::vector<std::string>& missing = {}) {
    std::string text = "pics\\\n";
    int32_t group = 1;
    for (const std::string& cel : cels) {
        std::string line = " 10  20 ";
        for (int s = 1; s < 10; ++s)
            line += "999   0 ";
        char fields[16];
        std::snprintf(fields, sizeof fields, "%3d   0 ", group++);
        text += line + fields + cel + "\n";
        if (std::find(missing.begin(), missing.end(), cel) == missing.end())
            writeFile(dir.file("pics/" + cel + ".bmp"), bmpFixture());
    }
    writeFile(dir.file("quondata.dk"), text + "END\nmusic\\\n1\n0\n0\n");
}

// A file opened before another implementation is chosen is still read and closed by the one
// that opened it: its handle means nothing to any other.
TEST(SceneFiles, AFileIsReadAndClosedByTheImplementationThatOpenedIt) {
    InTempFolder folder;
    writeFile("./a.txt", "abc");
    Watched first, second;
    SceneFiles one = watching(first), two = watching(second);
    useSceneFiles(&one);
    SceneFile file = openSceneFile("a.txt");
    useSceneFiles(&two);
    unsigned char bytes[3] = {};
    EXPECT_EQ(readSceneFile(file, 0, bytes, 3), 3);
    closeSceneFile(file);
    useSceneFiles(nullptr);
    EXPECT_EQ(std::string(bytes, bytes + 3), "abc");
    EXPECT_EQ(first.reads, 1);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.reads + second.closes, 0);
}

// Every file a load opens is closed again (on Windows an open file stays locked while the
// viewer runs): after the whole start-up of a scene of several pictures, and when a load
// stops at a missing picture (the scene file being read then is the process's to close).
TEST(SceneFiles, LoadingLeavesNoFileOpen) {
    TempDir dir;
    writeScene(dir, {"body", "shirt", "hat", "shoes"});
    {
        InTempFolder here;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        Watched w;
        SceneFiles files = watching(w);
        useSceneFiles(&files);
        Scene scene{};
        startUp(scene, SceneArgument{});
        useSceneFiles(nullptr);
        EXPECT_GE(w.opens, 5) << "the scene file and every picture";
        EXPECT_EQ(leftOpen(w, true), std::vector<std::string>{});
        for (int32_t i = 1; i <= scene.celCount; ++i)
            if (Image* image = celRecord(scene, i).image) freeImage(image);
    }
    TempDir stops;
    writeScene(stops, {"body", "shirt", "gone", "hat"}, {"gone"});
    static Watched stopped;
    ChildResult result = runInChild(
        [] {
            static SceneFiles files = watching(stopped);
            useSceneFiles(&files);
            std::atexit([] {
                for (const std::string& path : leftOpen(stopped, false))
                    std::fprintf(stderr, "left open: %s\n", path.c_str());
            });
            static Scene scene;
            openWindow(640, 480, 2);
            setTextGrid(80, 30);
            // Each picture read to its end before the next is named, so that none is still
            // being read when the missing one stops the load.
            loadScene(scene, SceneReceivers{[](Scene& s, int32_t cel, const std::string& name) {
                                                loadCelImage(s, cel, name);
                                            },
                                            [](int32_t, const std::string&) {}});
        },
        stops.path);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "pics\\gone.bmp - file not found\n");
}

// A reader that stops before the file's size (the file shrank, a device failed) leaves the
// file unread: no whole bytes, and a picture refused rather than shown from a cut file. Reads
// of fewer bytes than asked that go on to the end are whole.
TEST(SceneFiles, AReadThatStopsEarlyIsNoWholeFile) {
    InTempFolder folder;
    std::string picture = bmpFixture();
    writeFile("./cel.bmp", picture);
    int64_t size = int64_t(picture.size());
    if (!pagesOpen()) openPages(64, 64, 2);
    PictureSize shape = pictureSizeOfFile("cel.bmp");
    ASSERT_GT(shape.width, 0);
    struct Case {
        int64_t stopAt;
        int32_t piece;
        bool whole;
    };
    for (Case c : {Case{-1, 7, true}, Case{-1, 0, true}, Case{size * 3 / 4, 0, false},
                   Case{size / 2, 7, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.stopAt) + " in pieces of " + std::to_string(c.piece));
        Watched w;
        w.stopAt = c.stopAt;
        w.piece = c.piece;
        SceneFiles files = watching(w);
        useSceneFiles(&files);
        std::string bytes;
        EXPECT_EQ(readWholeSceneFile("cel.bmp", bytes), c.whole);
        if (c.whole) {
            EXPECT_EQ(bytes, picture);
        }
        Image* image = createImage(shape.width, shape.height);
        EXPECT_EQ(loadPicture("cel.bmp", image), c.whole ? STATUS_OK : STATUS_BAD_PICTURE);
        freeImage(image);
        useSceneFiles(nullptr);
        EXPECT_EQ(leftOpen(w, true), std::vector<std::string>{});
    }
}

// A name is its bytes first, then their UTF-8 form, then either without regard to case; a
// folder's entry is read as UTF-8 where it is UTF-8 before the scene's encoding is tried. Each
// folder here holds a name in both forms, so that the other order would open the other file.
TEST(SceneFiles, ANamesBytesComeBeforeItsUtf8FormAndAnEntrysUtf8BeforeTheScenesEncoding) {
    // clang-format off
    struct Case { const char* composed; const char* opens; } cases[] = {
        {"\x95\x9e.bmp",        "\x95\x9e.bmp"},             // the bytes, over their UTF-8
        {"\x95\x9e\\cel.BMP",  "\x95\x9e/cel.bmp"},         // a folder's name, likewise
        {"\xC3\xA9.BMP",         "\xEF\xBE\x83\xEF\xBD\xA9.bmp"}, // halfwidth katakana, not e acute
    };
    // clang-format on
    InTempFolder folder;
    for (const char* name :
         {"\x95\x9e.bmp", "\xe6\x9c\x8d.bmp", "\x95\x9e/cel.bmp", "\xe6\x9c\x8d/cel.bmp",
          "\xC3\xA9.bmp", "\xEF\xBE\x83\xEF\xBD\xA9.bmp"})
        writeFile(std::string("./") + name, name);
    setSceneEncoding(NAMES_CP932);
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_TRUE(readWholeSceneFile(lookUpSceneFile(c.composed).c_str(), bytes)) << c.composed;
        EXPECT_EQ(bytes, c.opens) << c.composed;
    }
    setSceneEncoding(NAMES_UTF8);
}

TEST(SceneFiles, LookUpPrefersTheExactNameThenFoldsCaseAndSeparators) {
    InTempFolder folder;
    writeFile("Pics/Shirt.bmp", "upper");
    writeFile("Pics/shirt.bmp", "lower");
    // Both files match when case is ignored, and "Shirt.bmp" sorts first, so getting "shirt.bmp"
    // back shows that an exact match wins over byte order.
    EXPECT_EQ(lookUpSceneFile("Pics/shirt.bmp"), "Pics/shirt.bmp");
    EXPECT_EQ(lookUpSceneFile("Pics\\Shirt.bmp"), "Pics/Shirt.bmp");
    EXPECT_EQ(lookUpSceneFile("PICS\\SHIRT.BMP"), "Pics/Shirt.bmp"); // first in byte order
    // With no match the separator is still turned but the case stays as given: "pics", although
    // the folder on disk is "Pics".
    EXPECT_EQ(lookUpSceneFile("pics\\gone.bmp"), "pics/gone.bmp");
}

// owner must point to a vector of strings; each name is copied into it, so the pointer need not
// outlive the call.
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
    // A folder is listed in no fixed order, hence the sort. Byte order puts capitals before small
    // letters, and "sub" appears without its c.bmp because the listing does not descend.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B.bmp", "a.bmp", "sub"}));
    EXPECT_FALSE(listSceneFolder("absent", collect, &names));
}

TEST(SceneFiles, ReadsBytesAndStreamsAndRefusesWhatIsNoFile) {
    InTempFolder folder;
    std::string content(200000, '\0');
    // The k / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256
    // is 1, so a read from the wrong offset shows.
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
        // At 199990 only 10 of the 200000 bytes remain; the other two offsets fill all 16.
        int32_t expected = int32_t(std::min<int64_t>(16, int64_t(content.size()) - offset));
        // This must stop the test on a mismatch, as a negative count would become a huge length in
        // memcmp.
        ASSERT_EQ(got, expected) << offset;
        EXPECT_EQ(std::memcmp(piece, content.data() + offset, size_t(got)), 0) << offset;
    }
    EXPECT_EQ(readSceneFile(file, int64_t(content.size()), piece, 16), 0);
    closeSceneFile(file);
    EXPECT_EQ(readSceneFile(file, 0, piece, 16), 0) << "a closed file reads nothing";

    // Writing this file also creates the folder "pics", which exists but cannot be opened as a
    // file.
    writeFile("pics/x.bmp", "");
    EXPECT_EQ(openSceneFile("absent.bmp").error, ENOENT);
    EXPECT_EQ(openSceneFile("pics").error, FILE_NOT_REGULAR);
    EXPECT_FALSE(readWholeSceneFile("absent.bmp", bytes));
    EXPECT_EQ(fileExists("absent.bmp"), 0);
    EXPECT_EQ(fileExists("pics"), 0);
}

TEST(SceneFiles, AnImplementationChosenAtRunTimeCarriesEveryOpening) {
    InTempFolder folder;
    // These bytes are no bitmap, so a successful load below can only have used the copy in memory.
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
    // The bitmap stores blue, green, red: 33 22 11 reads back as 112233 with full alpha.
    EXPECT_EQ(readPixel(image, 0, 0), 0xFF112233u);
    freeImage(image);
    // The choice outlasts the test, so it is undone here; the checks above are EXPECTs, which let
    // a failure still reach this line.
    useSceneFiles(nullptr);
    EXPECT_EQ(lookUpSceneFile("cel.bmp"), "cel.bmp");
    EXPECT_EQ(fileExists("other.bmp"), 0);
}

} // namespace
