// Cel image loading: sizes from header bytes 18-25, the .bmp name, the not-found stop.
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/surface.h"
#include "scene/cel_image.h"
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

} // namespace
