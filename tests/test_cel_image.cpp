// Cel image loading: sizes from header bytes 18-25, the .bmp name, the not-found stop, and
// start-up's loading through the decode pool: the join, the stop's order, the pictures left
// out, a second load.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/pages.h"
#include "pixels/text.h"
#include "platform/null/null_input.h"
#include "platform/window.h"
#include "scene/cel_image.h"
#include "scene/decode_pool.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "tests/support.h"

namespace {

std::string le32(int32_t v) {
    std::string s;
    for (int k = 0; k < 4; ++k)
        s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    return s;
}
std::string le16(int32_t v) {
    return le32(v).substr(0, 2);
}

// A 24-bit uncompressed BMP; rows are given top row first, as 0xRRGGBB values.
std::string bmp24(int32_t width, const std::vector<std::vector<uint32_t>>& rows, bool topDown) {
    int32_t height = static_cast<int32_t>(rows.size());
    int32_t stride = (width * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int32_t k = 0; k < height; ++k) {
        const auto& row = rows[size_t(topDown ? k : height - 1 - k)];
        std::string bytes;
        for (uint32_t p : row)
            bytes += {char(p & 0xFF), char((p >> 8) & 0xFF), char(p >> 16)};
        bytes.resize(size_t(stride), '\0');
        pixels += bytes;
    }
    return "BM" + le32(54 + int32_t(pixels.size())) + le32(0) + le32(54) + le32(40) + le32(width) +
           le32(topDown ? -height : height) + le16(1) + le16(24) + le32(0) +
           le32(int32_t(pixels.size())) + le32(0) + le32(0) + le32(0) + le32(0) + pixels;
}

Scene scene;

// Loads one picture as cel 3 from a fresh folder and returns its record.
CelRecord loadIn(const std::string& fileName, const std::string& bytes, const std::string& base) {
    if (!pagesOpen()) openWindow(640, 480, 2);
    scene = Scene{};
    TempDir dir;
    writeFile(dir.file(fileName), bytes);
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(dir.path.c_str()), 0);
    loadCelImage(scene, 3, base);
    EXPECT_EQ(chdir(here), 0);
    return celRecord(scene, 3);
}

TEST(CelImage, SizesComeFromBytes18To25) {
    std::string pad18(18, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        int32_t width, height;
    };
    const Case cases[] = {
        {"empty file", "", 0, 0},
        {"18 bytes", pad18, 0, 0},
        {"19 bytes: low byte of width", pad18 + "\x05", 5, 0},
        {"23 bytes: width and low byte of height", pad18 + le32(300) + "\x07", 300, 7},
        {"25 bytes: missing top byte of height", pad18 + le32(2) + le32(0x00112233).substr(0, 3), 2,
         0x112233},
        {"text whose bytes make sizes", pad18 + "ABCDEFGH", 0x44434241, 0x48474645},
        {"stored top row first: the real height",
         "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(12) + le32(-34), 12, 34},
        {"12-byte core header: its own 16-bit sizes",
         "BM" + le32(0) + le32(0) + le32(26) + le32(12) + le16(40) + le16(30) + le16(1) + le16(24),
         40, 30},
    };
    for (const Case& c : cases) {
        CelRecord r = loadIn("p.bmp", c.bytes, "p");
        EXPECT_EQ(r.width, c.width) << c.what;
        EXPECT_EQ(r.height, c.height) << c.what;
        bool sized = c.width > 0 && c.height > 0 && c.width <= MAX_IMAGE_WIDTH &&
                     c.height <= MAX_IMAGE_HEIGHT;
        ASSERT_EQ(r.image != nullptr, sized) << c.what;
        if (!sized) continue;
        EXPECT_EQ(r.image->width, c.width) << c.what;
        EXPECT_EQ(r.image->height, c.height) << c.what;
        // Nothing readable in these files: the image stays wholly transparent.
        EXPECT_EQ(readPixel(r.image, 0, 0), TRANSPARENT_COLOUR) << c.what;
    }
}

TEST(CelImage, TheNameIsTheBaseNameAndBmp) {
    std::string header = "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(6) + le32(9);
    EXPECT_EQ(loadIn("pics/shirt.bmp", header, "pics/shirt").width, 6);
    EXPECT_EQ(loadIn("pics/shirt.bmp.bmp", header, "pics/shirt.bmp").height, 9);
    EXPECT_EQ(loadIn(".bmp", header, "").width, 6);
}

TEST(CelImage, AMissingPictureStopsWithItsFullName) {
    TempDir dir;
    writeFile(dir.file("pics/shirt.bmp"), bmp24(1, {{0}}, false));
    ChildResult result = runInChild(
        [] {
            openWindow(640, 480, 2);
            setTextGrid(80, 30);
            loadCelImage(scene, 1, "pics/shirt.bmp");
            std::fputs("returned", stderr);
        },
        dir.path);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "pics/shirt.bmp.bmp - file not found\n");
}

// A picture read through the reader: stored bottom row first and top row first alike, the
// image holds the picture's top row at row 0.
TEST(CelImage, PicturesOfEitherRowOrderLoadUpright) {
    std::vector<std::vector<uint32_t>> rows = {{0x102030, 0xFF00FF, 0x405060},
                                               {0x708090, 0xA0B0C0, 0xD0E0F0}};
    for (bool topDown : {false, true}) {
        CelRecord r = loadIn("c.bmp", bmp24(3, rows, topDown), "c");
        ASSERT_EQ(r.width, 3);
        ASSERT_EQ(r.height, 2);
        ASSERT_NE(r.image, nullptr);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(readPixel(r.image, x, y), 0xFF000000u | rows[size_t(y)][size_t(x)])
                    << (topDown ? "top-down " : "bottom-up ") << x << "," << y;
    }
}

// A picture whose pixel (x, y) is seed, y and x in its red, green and blue bytes; never
// magenta for a seed below FF.
std::vector<std::vector<uint32_t>> patterned(int32_t width, int32_t height, int32_t seed) {
    std::vector<std::vector<uint32_t>> rows(size_t(height),
                                            std::vector<uint32_t>(size_t(width), 0));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rows[size_t(y)][size_t(x)] = uint32_t(seed << 16 | (y & 0xFF) << 8 | (x & 0xFF));
    return rows;
}

// A scene folder: pictures pics/NAME.bmp of width x height for the names given with a size,
// and a quondata.dk whose cel lines name them all (positions 0), in that order.
struct Picture {
    std::string name;
    int32_t width, height; // 0: no file, the picture is missing
};

void writeScene(const TempDir& dir, const std::vector<Picture>& pictures,
                const std::string& trackLines = "") {
    std::string text = "pics/\n";
    for (size_t k = 0; k < pictures.size(); ++k) {
        const Picture& p = pictures[k];
        text += std::string(88, ' ') + p.name + "\n";
        if (p.width == 0) continue;
        // Half of them stored top row first: both row orders go through the workers.
        writeFile(dir.file("pics/" + p.name + ".bmp"),
                  bmp24(p.width, patterned(p.width, p.height, int32_t(k)), k % 2 == 1));
    }
    writeFile(dir.file("quondata.dk"), text + "END\n\n1\n0\n0\n" + trackLines);
}

// Whether cel k + 1 holds pictures[k] in full.
bool holdsItsPicture(const Picture& p, int32_t k) {
    Image* image = celRecord(scene, k + 1).image;
    if (!image || image->width != p.width || image->height != p.height) return false;
    auto rows = patterned(p.width, p.height, k);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            if (readPixel(image, x, y) != (0xFF000000u | rows[size_t(y)][size_t(x)])) return false;
    return true;
}

// Start-up in a scene folder, as the program does it.
void startUpIn(const TempDir& dir) {
    scene = Scene{};
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    startUp(scene, SceneArgument{});
    ASSERT_EQ(chdir(here), 0);
}

// Holds a worker for a while, as a large picture would.
std::atomic<int32_t> slowReadsDone;
void slowRead(CelPicture&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    slowReadsDone += 1;
}

// The join: start-up returns only when every picture it queued is read, though a worker is
// still busy long after the last line was queued.
TEST(Loading, StartUpReturnsWithEveryPictureRead) {
    TempDir dir;
    std::vector<Picture> pictures;
    for (int32_t k = 0; k < 24; ++k)
        pictures.push_back({"c" + std::to_string(k), 300 + k, 200 - k});
    writeScene(dir, pictures);
    int32_t finished = nullLoading().finished;
    slowReadsDone = 0;
    queuePicture(CelPicture{}, slowRead);
    startUpIn(dir);
    EXPECT_EQ(slowReadsDone, 1);
    ASSERT_EQ(scene.celCount, 24);
    for (int32_t k = 0; k < 24; ++k)
        EXPECT_TRUE(holdsItsPicture(pictures[size_t(k)], k)) << "cel " << k + 1;
    EXPECT_EQ(celImageProgress().queued, 0);
    EXPECT_EQ(nullLoading().finished, finished + 1);
}

// The existence tests run in scene order while workers read: the stop names the first
// missing picture as soon as its line is read, before a later missing picture or track.
TEST(Loading, TheFirstMissingPictureInSceneOrderStops) {
    TempDir dir;
    writeScene(dir,
               {{"a", 400, 300}, {"b", 400, 300}, {"gone3", 0, 0}, {"d", 40, 30}, {"gone5", 0, 0}},
               "gone.mp3\n");
    ChildResult result = runInChild(
        [] {
            alarm(20);
            queuePicture(CelPicture{}, slowRead);
            startUp(scene, SceneArgument{});
            std::fputs("returned", stderr);
        },
        dir.path);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "pics/gone3.bmp - file not found\n");
}

// Pictures that find the image memory used up, whether their image could not be made or a
// row of it could not, are dropped with one line each, in cel order, whichever worker ran out
// first; what they held is given back.
TEST(Loading, PicturesLeftOutForWantOfMemoryAreNamedInCelOrder) {
    TempDir dir;
    std::vector<Picture> pictures;
    for (int32_t k = 1; k <= 6; ++k)
        pictures.push_back({"c" + std::to_string(k), 64, 64});
    writeScene(dir, pictures);
    ChildResult result = runInChild(
        [&pictures] {
            alarm(20);
            openWindow(640, 480, 2);
            constexpr size_t TABLE = 64 * sizeof(uint32_t*), ROWS = 64 * 64 * 4;
            size_t before = imageMemoryInUse();
            // Room for every row table and one and a half pictures: one at most is kept.
            setImageMemoryBudget(before + 6 * TABLE + ROWS * 3 / 2);
            startUp(scene, SceneArgument{});
            size_t kept = 0;
            for (int32_t k = 0; k < 6; ++k) {
                if (!celRecord(scene, k + 1).image) continue;
                kept += 1;
                if (!holdsItsPicture(pictures[size_t(k)], k)) std::fputs("cel cut\n", stderr);
            }
            if (imageMemoryInUse() - before != kept * (TABLE + ROWS))
                std::fputs("memory of dropped pictures kept\n", stderr);
        },
        dir.path);
    EXPECT_EQ(result.exitStatus, 0);
    std::istringstream lines(result.standardError);
    std::vector<int> cels;
    for (std::string line; std::getline(lines, line);) {
        int cel = 0, end = 0;
        std::sscanf(line.c_str(), "dolvan: pics/c%d.bmp: 64x64 picture left out: %n", &cel, &end);
        ASSERT_TRUE(end > 0 && line.substr(size_t(end)) == "image memory is used up") << line;
        cels.push_back(cel);
    }
    ASSERT_GE(cels.size(), 5u) << result.standardError;
    for (size_t k = 1; k < cels.size(); ++k)
        EXPECT_LT(cels[k - 1], cels[k]) << result.standardError;
}

// A second load in the same process starts from an empty pool: it does not hang, its
// counts start again, and it reads its own pictures.
TEST(Loading, ASecondLoadStartsAfresh) {
    TempDir first, second;
    std::vector<Picture> three = {{"a", 50, 40}, {"b", 60, 30}, {"c", 70, 20}};
    std::vector<Picture> two = {{"d", 30, 30}, {"e", 20, 50}};
    writeScene(first, three);
    writeScene(second, two);
    ChildResult result = runInChild([&] {
        alarm(20); // a load that hangs ends the child
        for (const auto& [dir, pictures] : {std::pair{&first, &three}, std::pair{&second, &two}}) {
            startUpIn(*dir);
            std::fprintf(stderr, "%d of %d;", int(nullLoading().done), int(nullLoading().total));
            for (size_t k = 0; k < pictures->size(); ++k)
                if (!holdsItsPicture((*pictures)[k], int32_t(k))) std::fputs(" cut", stderr);
        }
    });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "3 of 3;2 of 2;");
}

} // namespace
