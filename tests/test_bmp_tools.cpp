// The BMP reader against other decoders: pictures written by ImageMagick and Pillow with each
// tool's own decode, and the BMP Suite with its reference renderings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/picture_files.h"
#include "picture/picture.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "scene/load_picture.h"
#include "tests/support.h"

namespace {

const std::string FIXTURES = DOLVAN_SOURCE_DIR "/tests/fixtures/bmp";
const std::string SUITE = DOLVAN_SHARED_DIR "/bmpsuite";

// A decoded picture: width and height, then R, G, B, A bytes from the top row.
struct Rgba {
    int32_t width = 0;
    int32_t height = 0;
    std::string bytes;
    uint32_t pixel(int32_t x, int32_t y) const { // as AARRGGBB
        const unsigned char* p =
            reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * (size_t(y) * width + x);
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

Rgba readRgba(const std::string& path) {
    std::string file = readFile(path);
    Rgba rgba;
    if (file.size() < 8) return rgba;
    std::memcpy(&rgba.width, file.data(), 4);
    std::memcpy(&rgba.height, file.data() + 4, 4);
    rgba.bytes = file.substr(8);
    if (rgba.bytes.size() != size_t(rgba.width) * size_t(rgba.height) * 4) rgba = Rgba{};
    return rgba;
}

struct Loaded {
    int32_t status;
    Image* image;
};

// Reads a picture into an image of the given size, as cel image loading does.
Loaded load(const std::string& path, int32_t width, int32_t height) {
    Image* image = createImage(width, height);
    return {loadPicture(path.c_str(), image), image};
}

int32_t channelDistance(uint32_t a, uint32_t b) {
    int32_t most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int32_t(a >> shift & 0xFF) - int32_t(b >> shift & 0xFF)));
    return most;
}

std::vector<std::vector<std::string>> lines(const std::string& path) {
    std::vector<std::vector<std::string>> out;
    std::istringstream text(readFile(path));
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        if (!fields.empty()) out.push_back(fields);
    }
    return out;
}

class BmpToolsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(openPages(640, 480, 2), STATUS_OK); }
};

// Every fixture reads to its encoder's own decode, pixel for pixel; the top byte follows the
// manifest's rule.
TEST_F(BmpToolsTest, FixturesMatchTheirEncodersDecode) {
    auto manifest = lines(FIXTURES + "/manifest.txt");
    ASSERT_GT(manifest.size(), 20u) << "fixtures missing; run scripts/make_bmp_fixtures.py";
    for (const auto& entry : manifest) {
        const std::string& name = entry[0];
        const std::string& alpha = entry[1];
        bool shifted4 = entry.size() > 2 && entry[2] == "shifted4";
        Rgba tool = readRgba(FIXTURES + "/" + name + ".rgba");
        ASSERT_GT(tool.width, 0) << name;
        Loaded ours = load(FIXTURES + "/" + name + ".bmp", tool.width, tool.height);
        EXPECT_EQ(ours.status, STATUS_OK) << name;
        int32_t wrong = 0;
        for (int32_t y = 0; y < tool.height; ++y)
            for (int32_t x = 0; x < tool.width; ++x) {
                uint32_t want = tool.pixel(x, y), got = readPixel(ours.image, x, y);
                if (shifted4) want |= want >> 4 & 0x0F0F0F;
                bool same = (want & 0xFFFFFF) == (got & 0xFFFFFF);
                if (alpha == "opaque") same = same && got >> 24 == 0xFF;
                if (alpha == "tool") same = same && got >> 24 == want >> 24;
                if (!same && ++wrong <= 3)
                    ADD_FAILURE() << name << " at " << x << "," << y << ": ours " << std::hex << got
                                  << ", the tool's " << want;
            }
        freeImage(ours.image);
    }
}

// A suite picture's size as cel image loading takes it; false when no image has that size.
bool headerSize(const std::string& path, int32_t& width, int32_t& height) {
    PictureSize size = pictureSizeOfFile(path.c_str());
    width = size.width, height = size.height;
    return width > 0 && height > 0 && width <= MAX_IMAGE_WIDTH && height <= MAX_IMAGE_HEIGHT;
}

// The suite's reference renderings, decoded once into a temporary folder.
class BmpSuiteTest : public BmpToolsTest {
  protected:
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(SUITE + "/html/bmpsuite.html")) return;
        references = new TempDir();
        std::string command = "/usr/bin/python3 " DOLVAN_SOURCE_DIR
                              "/scripts/make_bmp_fixtures.py --suite " +
                              SUITE + " " + references->path;
        decoded = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete references;
        references = nullptr;
    }
    void SetUp() override {
        BmpToolsTest::SetUp();
        if (!std::filesystem::exists(SUITE)) GTEST_SKIP() << "no BMP Suite at " << SUITE;
        ASSERT_TRUE(decoded) << "could not decode the suite's references with /usr/bin/python3";
    }
    // Each suite picture and its references, the preferred one first.
    static std::map<std::string, std::vector<std::string>> referenceList() {
        std::map<std::string, std::vector<std::string>> out;
        for (auto& fields : lines(references->file("references.txt")))
            out[fields[0]] = std::vector<std::string>(fields.begin() + 1, fields.end());
        return out;
    }
    // How far our reading of a suite picture is from its reference where that is opaque.
    static int32_t worstDistance(const std::string& picture, const std::vector<std::string>& refs,
                                 int32_t& status) {
        int32_t width = 0, height = 0;
        status = -1;
        if (!headerSize(SUITE + "/" + picture, width, height)) return 256;
        for (const std::string& name : refs) {
            Rgba ref = readRgba(references->file(name));
            if (ref.width != width || ref.height != height) continue;
            Loaded ours = load(SUITE + "/" + picture, width, height);
            status = ours.status;
            int32_t worst = 0;
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    if (ref.pixel(x, y) >> 24 == 0xFF)
                        worst = std::max(
                            worst, channelDistance(ref.pixel(x, y), readPixel(ours.image, x, y)));
            freeImage(ours.image);
            return worst;
        }
        return 256;
    }
    static TempDir* references;
    static bool decoded;
};
TempDir* BmpSuiteTest::references = nullptr;
bool BmpSuiteTest::decoded = false;

std::vector<std::string> suiteFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(SUITE + "/" + folder, error))
        if (entry.path().extension() == ".bmp")
            out.push_back(folder + "/" + entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Good files: each RGB channel within 5 of the reference, as trusted decoders test it.
TEST_F(BmpSuiteTest, GoodFilesReadAsTheirReferences) {
    auto refs = referenceList();
    std::vector<std::string> good = suiteFiles("g");
    ASSERT_FALSE(good.empty());
    for (const std::string& picture : good) {
        int32_t status = 0;
        EXPECT_LE(worstDistance(picture, refs[picture], status), 5) << picture;
        EXPECT_EQ(status, STATUS_OK) << picture;
    }
}

// Questionable files: the variants we read must look like their references; the others are
// refused, with the reason of the check that refused them, or (pictures that end early) read
// as far as they go.
TEST_F(BmpSuiteTest, QuestionableFilesReadSensiblyOrAreRefused) {
    struct Expectation {
        int32_t status;
        bool matches; // reads to its reference
        const char* reason = "";
    };
    const std::map<std::string, Expectation> expected = {
        {"q/pal1p1.bmp", {STATUS_OK, true}}, // a palette of one entry
        {"q/pal2.bmp", {STATUS_OK, true}},   // 2 bits per pixel
        {"q/pal2color.bmp", {STATUS_OK, true}},
        {"q/pal4rletrns.bmp", {STATUS_OK, true}}, // skipped pixels keep the target's
        {"q/pal8rletrns.bmp", {STATUS_OK, true}},
        {"q/pal4rlecut.bmp", {STATUS_OK, true}}, // ends with end of picture early
        {"q/pal8rlecut.bmp", {STATUS_OK, true}},
        {"q/pal8offs.bmp", {STATUS_OK, true}}, // gap before the pixel data
        {"q/pal8oversizepal.bmp", {STATUS_OK, true}},
        {"q/pal8os2sp.bmp", {STATUS_OK, true}},      // 12-byte header, short palette
        {"q/pal8os2v2-40sz.bmp", {STATUS_OK, true}}, // 40-byte header of OS/2 2.x
        {"q/rgb16-231.bmp", {STATUS_OK, true}},      // channels of 1 to 3 bits
        {"q/rgb16-3103.bmp", {STATUS_OK, true}},     // a 10-bit channel
        {"q/rgb16faketrns.bmp", {STATUS_OK, true}},
        {"q/rgba16-4444.bmp", {STATUS_OK, true}},
        {"q/rgba16-5551.bmp", {STATUS_OK, true}},
        {"q/rgba16-1924.bmp", {STATUS_OK, true}},
        {"q/rgb24largepal.bmp", {STATUS_OK, true}},
        {"q/rgb24prof.bmp", {STATUS_OK, true}},   // colour profiles are not applied
        {"q/rgb24prof2.bmp", {STATUS_OK, false}}, // its profile swaps red and green back
        {"q/rgb24lprof.bmp", {STATUS_OK, true}},
        {"q/rgb32h52.bmp", {STATUS_BAD_PICTURE, false, "info header of 52 bytes"}},
        {"q/rgb32-xbgr.bmp", {STATUS_OK, true}},
        {"q/rgb32fakealpha.bmp", {STATUS_OK, true}},
        {"q/rgb32-111110.bmp", {STATUS_OK, true}},
        {"q/rgb32-7187.bmp", {STATUS_OK, true}},
        {"q/rgba32-1.bmp", {STATUS_OK, true}},
        {"q/rgba32-2.bmp", {STATUS_OK, true}},
        {"q/rgba32-1010102.bmp", {STATUS_OK, true}},
        {"q/rgba32-81284.bmp", {STATUS_OK, true}},
        {"q/rgba32-61754.bmp", {STATUS_OK, true}},
        {"q/rgba32h56.bmp", {STATUS_OK, true}},
        {"q/rgba32abf.bmp", {STATUS_BAD_PICTURE, false, "unsupported compression 6"}},
        {"q/pal8os2-sz.bmp", {STATUS_OK, true}}, // odd file header fields
        {"q/pal8os2-hs.bmp", {STATUS_OK, true}},
        {"q/pal8os2v2.bmp", {STATUS_BAD_PICTURE, false, "info header of 64 bytes"}}, // OS/2 2.x
        {"q/pal8os2v2-16.bmp", {STATUS_BAD_PICTURE, false, "info header of 16 bytes"}},
        {"q/pal8os2v2-sz.bmp", {STATUS_BAD_PICTURE, false, "info header of 64 bytes"}},
        {"q/pal1huffmsb.bmp", {STATUS_BAD_PICTURE, false, "info header of 64 bytes"}},
        {"q/rgb24rle24.bmp", {STATUS_BAD_PICTURE, false, "info header of 64 bytes"}},
        {"q/rgb24jpeg.bmp", {STATUS_BAD_PICTURE, false, "unsupported compression 4"}},
        {"q/rgb24png.bmp", {STATUS_BAD_PICTURE, false, "unsupported compression 5"}},
        {"q/rgba64.bmp", {STATUS_BAD_PICTURE, false, "unsupported bit count 64"}},
    };
    auto refs = referenceList();
    for (const std::string& picture : suiteFiles("q")) {
        auto found = expected.find(picture);
        if (found == expected.end()) {
            ADD_FAILURE() << picture << " has no expectation";
            continue;
        }
        int32_t width = 0, height = 0, status = 0;
        if (found->second.matches) {
            EXPECT_LE(worstDistance(picture, refs[picture], status), 5) << picture;
        } else if (headerSize(SUITE + "/" + picture, width, height)) {
            Loaded ours = load(SUITE + "/" + picture, width, height);
            status = ours.status;
            freeImage(ours.image);
        } else {
            status = loadPicture((SUITE + "/" + picture).c_str(), nullptr);
        }
        EXPECT_EQ(status, found->second.status) << picture;
        PictureResult result{};
        loadPicture((SUITE + "/" + picture).c_str(), nullptr, &result);
        EXPECT_STREQ(result.reason, found->second.reason) << picture;
    }
}

// Bad files and related formats end in a status, into an image of their header's size where
// one can be made and onto the work page; a crash, a hang or a sanitizer report fails.
TEST_F(BmpSuiteTest, EveryFileEndsInAStatus) {
    for (const char* folder : {"b", "q", "x", "g"})
        for (const std::string& picture : suiteFiles(folder)) {
            std::string path = SUITE + "/" + picture;
            int32_t width = 0, height = 0;
            if (headerSize(path, width, height) && int64_t(width) * height <= (1 << 24)) {
                Loaded ours = load(path, width, height);
                EXPECT_TRUE(ours.status == STATUS_OK || ours.status == STATUS_BAD_PICTURE)
                    << picture;
                freeImage(ours.image);
            }
            int32_t status = loadPicture(path.c_str(), nullptr);
            EXPECT_TRUE(status == STATUS_OK || status == STATUS_BAD_PICTURE) << picture;
        }
}

} // namespace
