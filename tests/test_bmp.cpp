// The BMP reader on pictures built byte by byte: every layout, clipping, run lengths, and
// broken files that no encoder writes.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "scene/load_picture.h"
#include "tests/support.h"

namespace {

// The top byte is 12, while the opaque colours expected below have FF there, so a pixel that the
// reader skipped cannot pass for one that it wrote.
constexpr uint32_t UNTOUCHED = 0x12345678u;

// Low byte first, the order BMP files use: le32(0x01020304) gives the bytes 04 03 02 01. A
// negative size cast to uint32_t keeps its two's complement bits, so a height of -2 is stored as
// FE FF FF FF.
std::string le32(uint32_t v) {
    std::string s;
    for (int k = 0; k < 4; ++k)
        s += char((v >> (8 * k)) & 0xFF);
    return s;
}
// Keeps the two low bytes and silently drops the rest, so values above FFFF do not survive:
// 0x12345 is stored as 45 23.
std::string le16(uint32_t v) {
    return le32(v).substr(0, 2);
}
// Takes ints so that values up to 255 can be listed plainly, and appends them one at a time, so
// zero bytes stay in the string instead of ending it as they would in a C string literal.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += char(v);
    return s;
}

// A picture file; fields left alone give a well-formed 40-byte-header picture.
struct Bmp {
    // Designated initializers must name the fields in the order they are declared here, so moving
    // a field breaks the cases that set it together with its neighbours.
    int32_t width = 1;
    int32_t height = 1;
    int32_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    uint32_t planes = 1;
    // build() ignores these for a 12-byte header. After a 40-byte one it writes them whatever the
    // compression is, so a case has to set both to agree.
    std::vector<uint32_t> masks = {}; // in the header (56 and more) or after a 40-byte one
    std::string palette = {};         // raw entries
    std::string pixels = {};          // raw stored rows
    // Signed and 64 bits wide so that a case can ask for the offset FFFFFFFF, which in 32 bits
    // would be the same as the -1 that means no choice.
    int64_t offset = -1;              // pixel-data offset; -1: right after the palette
    std::string signature = "BM";
};

std::string build(const Bmp& b) {
    std::string info;
    // The old short header has 16-bit sizes and no compression field: 4 bytes of header size and
    // four 2-byte fields make 12. Compression and masks set in b are dropped here.
    if (b.headerSize == 12) {
        info = le16(uint32_t(b.width)) + le16(uint32_t(b.height)) + le16(b.planes) +
               le16(uint32_t(b.bits));
    } else {
        // With the size field added at the end these fields make 40 bytes. The image size is 0,
        // and so are the 16 bytes of resolution and colour counts; a colour count of 0 stands for
        // the full palette of the bit count.
        info = le32(uint32_t(b.width)) + le32(uint32_t(b.height)) + le16(b.planes) +
               le16(uint32_t(b.bits)) + le32(b.compression) + le32(0) + std::string(16, '\0');
        std::string maskBytes;
        for (uint32_t m : b.masks)
            maskBytes += le32(m);
        if (b.headerSize >= 56) {
            // Larger headers have room for four masks. Three given masks get a zero fourth one,
            // which means no alpha; more than four would be cut.
            maskBytes.resize(16, '\0');
            info += maskBytes;
        }
        // The size field itself is 4 of the header's bytes, hence the subtraction. The test
        // against 40 keeps a header size of 0 from wrapping round to a huge length; such a file
        // still carries 40 header bytes and merely declares another size.
        if (b.headerSize >= 40) info.resize(b.headerSize - 4, '\0');
        // These masks lie outside the declared header, between it and the palette, so they also
        // push the default pixel offset on by 4 bytes each.
        if (b.headerSize == 40) info += maskBytes;
    }
    std::string head = le32(b.headerSize) + info + b.palette;
    // For a 40-byte header without masks or palette this gives 14 + 40 = 54, so a single 24-bit
    // pixel padded to 4 bytes makes a file of 58 bytes, the size quoted in several expected
    // reasons.
    int64_t offset = b.offset >= 0 ? b.offset : int64_t(14 + head.size());
    return b.signature + le32(uint32_t(14 + head.size() + b.pixels.size())) + le32(0) +
           le32(uint32_t(offset)) + head + b.pixels;
}

// Stored rows of 24-bit pixels, each padded to 4 bytes; values are 00RRGGBB.
std::string rows24(int32_t width, const std::vector<uint32_t>& pixels) {
    std::string out;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Stored order is blue, green, red: 0x010203 becomes 03 02 01. The shift binds tighter
        // than the mask, so each term shifts first and then keeps one byte.
        out +=
            bytes({int(pixels[i] & 0xFF), int(pixels[i] >> 8 & 0xFF), int(pixels[i] >> 16 & 0xFF)});
        // Rounding the whole string up pads just this row, because the rows before it already end
        // on a multiple of 4. Three pixels take 9 bytes and grow to 12. Pixels that do not fill a
        // last row get no padding.
        if ((i + 1) % size_t(width) == 0) out.resize((out.size() + 3) / 4 * 4, '\0');
    }
    return out;
}

// Palette entries blue, green, red, reserved for 00RRGGBB colours.
std::string entries(const std::vector<uint32_t>& colours, int entryBytes = 4) {
    // The low bytes come first, so 00RRGGBB turns into blue, green, red and a zero. An entryBytes
    // of 3 drops that zero, as the palette after a 12-byte header needs.
    std::string out;
    for (uint32_t c : colours)
        out += le32(c).substr(0, size_t(entryBytes));
    return out;
}

// The reason is held as a string of its own, so it can still be compared after the PictureResult
// it came from is gone.
struct Read {
    int32_t status;
    std::string reason;
    std::vector<uint32_t> pixels; // the target's pixels after the read, top row first
};

// A stream over file that gives at most 7 bytes a call, so that the reader's buffer is filled
// in many steps and pieces straddle them.
int32_t trickle(void* owner, int64_t offset, unsigned char* out, int32_t count) {
    // The owner pointer is the file's string itself, handed over by readFromInputs, so that string
    // has to live as long as the reading goes on.
    const std::string& file = *static_cast<const std::string*>(owner);
    // Offsets outside the file give 0 bytes, which is also how the end of the stream is told.
    // Without this check the remaining length below could be negative and reach memcpy as a huge
    // size.
    if (offset < 0 || offset >= int64_t(file.size())) return 0;
    // The smallest of what was asked for, 7, and what is left: at offset 56 of a 58-byte file a
    // request for 100 bytes gets 2.
    int32_t got = std::min({count, 7, int32_t(int64_t(file.size()) - offset)});
    std::memcpy(out, file.data() + offset, size_t(got));
    return got;
}

// The same bytes read from memory and from a trickling stream into a block of width x
// height pixels that held UNTOUCHED.
std::vector<Read> readFromInputs(const std::string& file, int32_t width, int32_t height) {
    std::vector<Read> reads;
    // Memory comes first and the stream second. Each pass has its own block of pixels, so nothing
    // written by one can hide a gap left by the other.
    for (bool stream : {false, true}) {
        auto bytes = reinterpret_cast<const unsigned char*>(file.data());
        // The cast removes const only because the owner is passed as a plain void pointer; trickle
        // turns it back into a const string and just reads it.
        PictureInput input = stream ? pictureFromStream(int64_t(file.size()), trickle,
                                                        const_cast<std::string*>(&file))
                                    : pictureFromBytes(bytes, int64_t(file.size()));
        std::vector<uint32_t> pixels(size_t(width) * size_t(height), UNTOUCHED);
        PictureResult result = readPicture(
            input, PictureTarget{pixels.data(), width, height, width, nullptr, nullptr});
        reads.push_back(Read{result.status, result.reason, pixels});
    }
    return reads;
}

// Reading from memory and from a stream gives what reading the file gave.
void expectSameFromInputs(const Read& fromFile, const std::string& file, int32_t width,
                          int32_t height, const std::string& name) {
    // The pixels match only if the file was read into a target of the same size that also held
    // UNTOUCHED, so results of a fresh readInto do not belong here.
    for (const Read& read : readFromInputs(file, width, height)) {
        EXPECT_EQ(read.status, fromFile.status) << name;
        EXPECT_EQ(read.reason, fromFile.reason) << name;
        EXPECT_EQ(read.pixels, fromFile.pixels) << name;
    }
}

// Tests that need pages or an image share this fixture. Google Test makes a new object for each
// test, so each one has its own directory and newly opened pages.
class BmpTest : public ::testing::Test {
  protected:
    // A failed assertion here makes Google Test skip the test's body. Opening the pages anew each
    // time also undoes what an earlier test chose, such as the 20000-pixel page of
    // RowsWiderThanOneReadingPiece.
    void SetUp() override { ASSERT_EQ(openPages(640, 480, 2), STATUS_OK); }

    // Reads file bytes into a width x height image that held UNTOUCHED everywhere, or, fresh,
    // into a new image none of whose rows were ever written: the reader's first write gives
    // each row its memory. That memory is likely what an image of this size just freed held,
    // UNTOUCHED, so a pixel the fresh row is given without a value shows as UNTOUCHED.
    Read readInto(const std::string& file, int32_t width, int32_t height, bool fresh = false) {
        // Each call writes over the same file, so a test may call this hundreds of times and leave
        // only one file behind.
        std::string path = dir.file("p.bmp");
        writeFile(path, file);
        Image* image = createImage(width, height);
        for (int32_t y = 0; y < height; ++y)
            std::fill_n(imageRow(image, y), width, UNTOUCHED);
        // The filled image is freed just before the new one of equal size is made, with no
        // allocation of ours in between, so that the allocator is likely to hand back the same
        // memory.
        if (fresh) {
            freeImage(image);
            image = createImage(width, height);
        }
        PictureResult result{};
        // Braced initializers run from left to right, so loadPicture has filled in result before
        // result.reason is read. With parentheses that order would not be guaranteed.
        Read read{loadPicture(path.c_str(), image, &result), result.reason, {}};
        // Goes row by row from the top, so pixel (x, y) ends up at y * width + x, the index that
        // the tests use.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                read.pixels.push_back(readPixel(image, x, y));
        freeImage(image);
        return read;
    }
    TempDir dir;
};

// Before any window or page exists there is no target: status 1, even for a good picture.
// First in the file, so that no other test has opened the pages yet.
TEST(BmpWithoutPages, ReadsNothing) {
    // Once pages are open the state under test cannot be had in this process, so the test is
    // skipped rather than failed.
    if (pagesOpen()) GTEST_SKIP() << "pages already open in this process";
    TempDir dir;
    writeFile(dir.file("p.bmp"), build({.pixels = rows24(1, {1})}));
    PictureResult result{};
    EXPECT_EQ(loadPicture(dir.file("p.bmp").c_str(), nullptr, &result), STATUS_NO_TARGET);
    EXPECT_STREQ(result.reason, "no pages open");
    // The target is checked before the file: even a file that does not exist gives the status for
    // a missing target. This call also leaves out the result argument.
    EXPECT_EQ(loadPicture(dir.file("absent.bmp").c_str(), nullptr), STATUS_NO_TARGET);
}

// The expected values are compared whole, top byte included: FF for palette, 16-bit and 24-bit
// pictures, and for 32-bit ones whatever the fourth byte or the fourth mask gives.
struct LayoutCase {
    const char* name;
    Bmp bmp;
    std::vector<uint32_t> expected; // width x height pixels, top row first
};

// Each layout of the stored pixels against the colours it must give.
TEST_F(BmpTest, LayoutsGiveTheirColours) {
    // Entry k repeats its digit, so a 4-bit index can be read straight off the result: nibble 7
    // gives 0x777777.
    std::vector<uint32_t> grey16(16);
    for (uint32_t k = 0; k < 16; ++k)
        grey16[k] = k * 0x111111u;
    // All entries but two are black, so a wrong index shows up as black.
    std::vector<uint32_t> palette256(256, 0);
    palette256[5] = 0x1E140A; // blue 10, green 20, red 30
    palette256[200] = 0xC0FFEE;
    // Channels are stretched to 8 bits. In 5-5-5, 0x0021 holds green 1 and blue 1, and 1 of 31
    // becomes 8. In 4-4-4-4, 0x1A5F gives AA, 55 and FF, its top nibble being ignored at 16 bits.
    // Wider channels drop low bits instead: in the 10-bit case 0x3FC becomes FF, 0x200 becomes 80
    // and 4 becomes 1, while the 2-bit alpha of 2 out of 3 becomes AA. The 1-bit case fills a
    // row's padding with FF to show that it is not read as pixels.
    std::vector<LayoutCase> cases = {
        {"24-bit bottom-up: first stored row is the bottom one",
         {.width = 3,
          .height = 2,
          .pixels = rows24(3, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112})},
         {0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112, 0xFF010203, 0xFF040506, 0xFF070809}},
        {"24-bit top-down",
         {.width = 3,
          .height = -2,
          .pixels = rows24(3, {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112})},
         {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112}},
        {"8-bit: palette entry 5 and 200",
         {.width = 3, .bits = 8, .palette = entries(palette256), .pixels = bytes({5, 200, 5, 0})},
         {0xFF1E140A, 0xFFC0FFEE, 0xFF1E140A}},
        {"8-bit top-down with masks compression on a palette picture",
         {.width = 2,
          .height = -2,
          .bits = 8,
          .compression = 3,
          .palette = entries(palette256),
          .pixels = bytes({5, 0, 0, 0, 200, 5, 0, 0})},
         {0xFF1E140A, 0xFF000000, 0xFFC0FFEE, 0xFF1E140A}},
        {"16-bit plain is 5-5-5",
         {.width = 3,
          .bits = 16,
          .pixels = le16(0x7FFF) + le16(0x7C00) + le16(0x0021) + std::string(2, 0)},
         {0xFFFFFFFF, 0xFFFF0000, 0xFF000808}},
        {"16-bit 5-6-5 masks after a 40-byte header",
         {.width = 2,
          .bits = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = le16(0xFFFF) + le16(0x07E0)},
         {0xFFFFFFFF, 0xFF00FF00}},
        {"16-bit 4-4-4-4 masks in a 124-byte header: 16 bits keep top byte FF",
         {.width = 1,
          .bits = 16,
          .compression = 3,
          .headerSize = 124,
          .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
          .pixels = le16(0x1A5F) + std::string(2, 0)},
         {0xFFAA55FF}},
        {"16-bit narrow masks 2-3-1 still reach 255",
         {.width = 1,
          .bits = 16,
          .compression = 3,
          .headerSize = 56,
          .masks = {0x30, 0x0E, 0x01},
          .pixels = le16(0x3F) + std::string(2, 0)},
         {0xFFFFFFFF}},
        {"32-bit plain keeps the fourth byte as the top byte",
         {.width = 1, .bits = 32, .pixels = bytes({0x10, 0x20, 0x30, 0x40})},
         {0x40302010}},
        {"32-bit masks after a 40-byte header: no alpha, top byte 0",
         {.width = 1,
          .bits = 32,
          .compression = 3,
          .masks = {0xFF, 0xFF00, 0xFF0000},
          .pixels = bytes({0x10, 0x20, 0x30, 0x40})},
         {0x00102030}},
        {"32-bit 10-10-10-2 in a 108-byte header: wide channels keep their top 8 bits",
         {.width = 1,
          .bits = 32,
          .compression = 3,
          .headerSize = 108,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
          .pixels = le32(0x80000000u | 0x3FCu << 20 | 0x200u << 10 | 0x004u)},
         {0xAAFF8001}},
        {"32-bit zero masks give 0 channels",
         {.width = 1,
          .bits = 32,
          .compression = 3,
          .headerSize = 56,
          .masks = {0, 0, 0, 0},
          .pixels = le32(0xFFFFFFFF)},
         {0x00000000}},
        {"32-bit overlapping full masks",
         {.width = 1,
          .bits = 32,
          .compression = 3,
          .headerSize = 56,
          .masks = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
          .pixels = le32(0xAB000000)},
         {0xABABABAB}},
        {"1-bit 9 wide: 2 bytes and 2 of padding, top bit leftmost",
         {.width = 9,
          .height = 2,
          .bits = 1,
          .palette = entries({0x000000, 0xFFFFFF}),
          .pixels = bytes({0x80, 0x80, 0, 0, 0x55, 0x00, 0xFF, 0xFF})},
         {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
          0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
          0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF}},
        {"4-bit: high nibble first",
         {.width = 3, .bits = 4, .palette = entries(grey16), .pixels = bytes({0x1F, 0x70, 0, 0})},
         {0xFF111111, 0xFFFFFFFF, 0xFF777777}},
        {"2-bit",
         {.width = 5,
          .bits = 2,
          .palette = entries({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}),
          .pixels = bytes({0x1B, 0x40, 0, 0})},
         {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF00FF00}},
        {"12-byte header with 3-byte palette entries",
         {.width = 2,
          .bits = 8,
          .headerSize = 12,
          .palette = entries({0x102030, 0x405060}, 3) + std::string(254 * 3, '\0'),
          .pixels = bytes({1, 0, 0, 0})},
         {0xFF405060, 0xFF102030}},
        {"12-byte header, 24 bits",
         {.width = 1, .bits = 24, .headerSize = 12, .pixels = rows24(1, {0xABCDEF})},
         {0xFFABCDEF}},
        {"palette shorter than the file's end: the missing entries are opaque black",
         {.width = 2,
          .bits = 8,
          .palette = entries({0x112233}),
          .pixels = bytes({0, 0, 0, 0}),
          .offset = 14 + 40}, // the row is the palette's own bytes: indexes 33 and 22 hex
         {0xFF000000, 0xFF000000}},
        {"planes 0 is accepted", {.planes = 0, .pixels = rows24(1, {0x00FF00})}, {0xFF00FF00}},
    };
    for (const LayoutCase& c : cases) {
        // A negative height only marks the row order, so the target takes its absolute value.
        int32_t height = c.bmp.height < 0 ? -c.bmp.height : c.bmp.height;
        Read read = readInto(build(c.bmp), c.bmp.width, height);
        EXPECT_EQ(read.status, STATUS_OK) << c.name;
        EXPECT_EQ(read.reason, "") << c.name;
        EXPECT_EQ(read.pixels, c.expected) << c.name;
    }
}

// A picture whose pixel (x, y) is 00yyxx + 1, stored bottom-up at 24 bits.
std::string numbered(int32_t width, int32_t height) {
    // The height is positive, so the bottom row has to be stored first. Adding 1 keeps pixel (0,
    // 0) from being plain black. Beyond 255 columns x runs into the bits of y, and values repeat:
    // (256, 0) and (0, 1) both give 0x101.
    std::vector<uint32_t> stored;
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = 0; x < width; ++x)
            stored.push_back(uint32_t(y << 8 | x) + 1);
    return build({.width = width, .height = height, .pixels = rows24(width, stored)});
}

TEST_F(BmpTest, PictureAndTargetOfDifferentSizesShareTheTopLeft) {
    struct Case {
        int32_t picture, target;
    };
    // The first case clips a 100 x 100 picture to 50 x 50; the second leaves the right and bottom
    // halves of the target to be checked.
    for (Case c : {Case{100, 50}, Case{50, 100}}) {
        Read read = readInto(numbered(c.picture, c.picture), c.target, c.target);
        EXPECT_EQ(read.status, STATUS_OK);
        for (int32_t y = 0; y < c.target; ++y)
            for (int32_t x = 0; x < c.target; ++x) {
                bool inside = x < c.picture && y < c.picture;
                // The sum is masked in after the addition: pixel (3, 2) is 0x203 + 1, so
                // 0xFF000204 is expected.
                uint32_t want = inside ? 0xFF000000u | (uint32_t(y << 8 | x) + 1) : UNTOUCHED;
                ASSERT_EQ(read.pixels[size_t(y * c.target + x)], want)
                    << c.picture << " into " << c.target << " at " << x << "," << y;
            }
    }
}

// Into a fresh image every pixel that the picture does not reach reads TRANSPARENT_COLOUR:
// the rows beyond it, the columns beside it, and the rows of a cut file that it never gave.
TEST_F(BmpTest, PicturesIntoFreshImagesLeaveTheRestTransparent) {
    // A row is 40 * 3 = 120 bytes and needs no padding. The picture is stored bottom-up, so
    // cutting 25 rows off the end of the file loses the top ones, and rows 25 to 39 remain.
    std::string cut = numbered(40, 40);
    cut.resize(cut.size() - 120 * 25); // the bottom 15 rows left
    struct Case {
        const char* what;
        std::string file;
        int32_t pictureWidth, pictureRows, target;
        int32_t firstRow; // the first picture row that the file holds
    };
    const Case cases[] = {
        {"smaller picture", numbered(50, 50), 50, 50, 100, 0},
        {"narrower picture", numbered(30, 60), 30, 60, 60, 0},
        {"larger picture", numbered(100, 100), 100, 100, 50, 0},
        {"cut file, bottom rows only", cut, 40, 40, 40, 25},
    };
    for (const Case& c : cases) {
        // The status is not checked here, because the cut file is refused in the end although its
        // remaining rows were written.
        Read read = readInto(c.file, c.target, c.target, true);
        for (int32_t y = 0; y < c.target; ++y)
            for (int32_t x = 0; x < c.target; ++x) {
                // For the cut file the lower bound on y matters: rows 0 to 24 lie inside the
                // picture but never came from the file, so they have to read as transparent.
                bool reached = x < c.pictureWidth && y < c.pictureRows && y >= c.firstRow;
                uint32_t want =
                    reached ? 0xFF000000u | (uint32_t(y << 8 | x) + 1) : TRANSPARENT_COLOUR;
                ASSERT_EQ(read.pixels[size_t(y * c.target + x)], want)
                    << c.what << " at " << x << "," << y;
            }
    }
}

TEST_F(BmpTest, WithoutAnImageThePictureLandsOnTheWorkPageClipped) {
    // Page 1 is drawn on while page 0 is shown, so the checks below can tell a picture that went
    // to the work page from one that went to the visible page.
    selectPages(1, 0);
    std::string path = dir.file("wide.bmp");
    writeFile(path, numbered(700, 3));
    EXPECT_EQ(loadPicture(path.c_str(), nullptr), STATUS_OK);
    const uint32_t* page = pagePixels(1);
    EXPECT_EQ(page[0], 0xFF000001u);
    // The last column of the page. The picture goes on to column 699, and if those 60 pixels were
    // not clipped they would run into the start of the next row.
    EXPECT_EQ(page[639], 0xFF000000u | (639 + 1));
    EXPECT_EQ(page[2 * 640 + 5], 0xFF000206u);
    EXPECT_EQ(page[3 * 640], 0xFF000000u); // below the picture: still black
    EXPECT_EQ(pagePixels(0)[0], 0xFF000000u);
}

// Kept outside the test so that the presenter, a lambda that captures nothing, can reach it.
int32_t presented = 0;

// A picture read onto the visible page is shown at once; one read into an image is not.
TEST_F(BmpTest, PictureOnTheVisiblePageIsPresented) {
    setPagePresenter([] { presented += 1; });
    std::string path = dir.file("p.bmp");
    writeFile(path, numbered(2, 2));
    // The image is read first, while the count is still 0, so a presentation caused by it would be
    // seen before the page read adds its own.
    Image* image = createImage(2, 2);
    EXPECT_EQ(loadPicture(path.c_str(), image), STATUS_OK);
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(loadPicture(path.c_str(), nullptr), STATUS_OK);
    EXPECT_EQ(presented, 1);
    // The presenter stays set beyond this test unless it is removed, and later tests that draw on
    // the visible page would go on calling it.
    setPagePresenter(nullptr);
    freeImage(image);
}

// Pages wider than one piece of a row make the reader convert a row in several pieces.
TEST_F(BmpTest, RowsWiderThanOneReadingPiece) {
    // Replaces the pages from SetUp with a single one of 20000 x 2, wide enough to hold the whole
    // picture, so no column is clipped.
    ASSERT_EQ(openPages(20000, 2, 1), STATUS_OK);
    std::vector<uint32_t> stored(40000);
    // The multiplier is odd, so all 40000 values differ in their low 24 bits, and a piece that is
    // shifted, repeated or lost gives a wrong colour somewhere.
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    std::string path = dir.file("long.bmp");
    // Rows of 60000 bytes need no padding, and a top-down picture as wide as the page puts stored
    // pixel i at page index i.
    writeFile(path, build({.width = 20000, .height = -2, .pixels = rows24(20000, stored)}));
    EXPECT_EQ(loadPicture(path.c_str(), nullptr), STATUS_OK);
    for (size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(pagePixels(0)[i], 0xFF000000u | stored[i]) << i;
}

// A picture much wider than its target reads only the target's columns of each row.
TEST_F(BmpTest, PictureFarWiderThanTheTarget) {
    // One million bytes is a multiple of 4, so the rows carry no padding and the second one starts
    // exactly at byte 1000000. Its first index is 2 and the first row's is 1, so a row start that
    // is off by any small amount reads 7 instead.
    std::string row(1000000, '\x07');
    row[0] = 1;
    std::string twoRows = row + row;
    twoRows[1000000] = 2;
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0x111111, palette[2] = 0x222222, palette[7] = 0x777777;
    Read read = readInto(build({.width = 1000000,
                                .height = 2,
                                .bits = 8,
                                .palette = entries(palette),
                                .pixels = twoRows}),
                         2, 2);
    EXPECT_EQ(read.status, STATUS_OK);
    // The second stored row is the top one, so its 2 comes before the 1 of the first row.
    EXPECT_EQ(read.pixels, (std::vector<uint32_t>{0xFF222222, 0xFF777777, 0xFF111111, 0xFF777777}));
}

// Files that are not accepted pictures: status 3, not one pixel written, and the reason
// that names the check which refused each.
TEST_F(BmpTest, RefusedFilesLeaveTheTargetAlone) {
    // Two rows of 6 bytes, each padded to 8, after 54 bytes of headers. Cases replace its first
    // bytes and leave the rest intact, so the signature alone decides the refusal.
    std::string good = build({.width = 2, .height = 2, .pixels = rows24(2, {1, 2, 3, 4})});
    auto with = [](Bmp b) { return build(b); };
    std::string badCompressionMasks = with({.bits = 32, .compression = 3}); // masks cut off
    // Adds 8 zero bytes after the headers, room for two of the three 4-byte masks that compression
    // 3 needs after a 40-byte header.
    badCompressionMasks.resize(54 + 8);
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // Signatures with zero bytes are built with an explicit length, or they would end at the first
    // zero. The 18 bytes first asked for are the file header and the 4-byte header size. The last
    // cases overflow 32-bit sizes: a width of 0x55555556 times 3 is 0x100000002, which wraps to 2
    // and pads to 4, so the 4 stored bytes would pass for a whole row. A width of 0x40000001 times
    // 4 wraps to 4 in the same way. Sizes computed in 64 bits find these files too short.
    std::vector<Case> cases = {
        {"empty file", "", "empty file"},
        {"just B", "B", "file header cut short (1 of 18 bytes)"},
        {"just BM", "BM", "file header cut short (2 of 18 bytes)"},
        {"first byte not B", "X" + good.substr(1), "not a BMP file (first byte 58)"},
        {"second byte not M", "BA" + good.substr(2), "not a BMP file (first bytes 42 41)"},
        // Other formats saved under a .bmp name, by their signatures; near misses are not.
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + good.substr(16),
         "a PNG picture; save it as BMP"},
        {"GIF 87a", "GIF87a" + good.substr(6), "a GIF picture; save it as BMP"},
        {"GIF 89a", "GIF89a" + good.substr(6), "a GIF picture; save it as BMP"},
        {"JPEG", "\xff\xd8\xff\xe0" + good.substr(4), "a JPEG picture; save it as BMP"},
        {"WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + good.substr(16),
         "a WebP picture; save it as BMP"},
        {"TIFF little-endian", std::string("II*\0", 4) + good.substr(4),
         "a TIFF picture; save it as BMP"},
        {"TIFF big-endian", std::string("MM\0*", 4) + good.substr(4),
         "a TIFF picture; save it as BMP"},
        {"ICO", std::string("\0\0\1\0\1\0", 6) + good.substr(6), "an ICO picture; save it as BMP"},
        {"RIFF that is not WebP", std::string("RIFF\x10\0\0\0WAVEfmt ", 16) + good.substr(16),
         "not a BMP file (first byte 52)"},
        {"GIF 88a", "GIF88a" + good.substr(6), "not a BMP file (first byte 47)"},
        {"PNG signature cut short", "\x89PNG", "not a BMP file (first byte 89)"},
        {"WebP cut before its form", std::string("RIFF\x10\0\0\0WE", 10),
         "not a BMP file (first byte 52)"},
        {"header size 64", with({.headerSize = 64, .pixels = rows24(1, {1})}),
         "info header of 64 bytes"},
        {"header size 0", with({.headerSize = 0, .pixels = rows24(1, {1})}),
         "info header of 0 bytes"},
        {"header size 124 in a file cut after 40 of it",
         with({.headerSize = 124, .pixels = rows24(1, {1})}).substr(0, 14 + 40),
         "info header of 124 bytes cut short"},
        {"header cut inside the first 18 bytes", good.substr(0, 17),
         "file header cut short (17 of 18 bytes)"},
        {"planes 2", with({.planes = 2, .pixels = rows24(1, {1})}), "2 planes"},
        {"width 0", with({.width = 0, .pixels = rows24(1, {1})}), "width 0"},
        {"width negative", with({.width = -1, .pixels = rows24(1, {1})}), "width -1"},
        {"height 0", with({.height = 0, .pixels = rows24(1, {1})}), "height 0"},
        {"12-byte header, width 0", with({.width = 0, .headerSize = 12, .pixels = "abcd"}),
         "width 0"},
        {"compression 4", with({.compression = 4, .pixels = rows24(1, {1})}),
         "unsupported compression 4"},
        {"compression FFFFFFFF", with({.compression = 0xFFFFFFFF, .pixels = rows24(1, {1})}),
         "unsupported compression 4294967295"},
        {"compression 1 top-down",
         with({.height = -1, .bits = 8, .compression = 1, .pixels = bytes({1, 1, 0, 1})}),
         "top-down picture with compression 1"},
        {"compression 2 top-down",
         with({.height = -1, .bits = 4, .compression = 2, .pixels = bytes({1, 1, 0, 1})}),
         "top-down picture with compression 2"},
        {"compression 1 with 4 bits", with({.bits = 4, .compression = 1, .pixels = "\1\1\0\1"}),
         "4 bits with compression 1"},
        {"compression 2 with 8 bits", with({.bits = 8, .compression = 2, .pixels = "\1\1\0\1"}),
         "8 bits with compression 2"},
        {"bit count 0", with({.bits = 0, .pixels = "abcd"}), "unsupported bit count 0"},
        {"bit count 7", with({.bits = 7, .pixels = "abcd"}), "unsupported bit count 7"},
        {"bit count 64", with({.bits = 64, .pixels = "abcdefgh"}), "unsupported bit count 64"},
        {"masks after a 40-byte header cut off", badCompressionMasks, "colour masks cut short"},
        {"pixel data offset past the end", with({.pixels = rows24(1, {1}), .offset = 0x7FFFFFF0}),
         "pixel data at 2147483632, past the file's 58 bytes"},
        {"pixel data offset at the file's end", with({.pixels = rows24(1, {1}), .offset = 58}),
         "pixel data at 58, past the file's 58 bytes"},
        {"pixel data offset FFFFFFFF", with({.pixels = rows24(1, {1}), .offset = 0xFFFFFFFF}),
         "pixel data at 4294967295, past the file's 58 bytes"},
        {"row stride wraps 32 bits", with({.width = 0x7FFFFFFF, .bits = 32, .pixels = "abcd"}),
         "cut short after 0 of 1 stored rows"},
        {"width x 3 wraps to 2", with({.width = 0x55555556, .pixels = "abcd"}),
         "cut short after 0 of 1 stored rows"},
        {"width x height x 4 wraps",
         with({.width = 0x40000001, .height = 4, .bits = 32, .pixels = "abcdabcd"}),
         "cut short after 0 of 4 stored rows"},
    };
    for (const Case& c : cases) {
        Read read = readInto(c.file, 2, 2);
        EXPECT_EQ(read.status, STATUS_BAD_PICTURE) << c.name;
        EXPECT_EQ(read.reason, c.reason) << c.name;
        EXPECT_EQ(read.pixels, std::vector<uint32_t>(4, UNTOUCHED)) << c.name;
        // Memory and stream inputs have to give the same status and the same wording as the file
        // did.
        expectSameFromInputs(read, c.file, 2, 2, c.name);
    }
}

TEST_F(BmpTest, StatusesOfMissingFilesAndTargets) {
    Image* image = createImage(2, 2);
    std::string absent = dir.file("absent.bmp");
    struct Case {
        const char* fileName;
        Image* target;
        int32_t status;
        const char* reason;
    };
    // Built by hand with null pointers instead of by createImage, so it has a size but nowhere to
    // put pixels, and it is not passed to freeImage.
    Image withoutPixels{2, 2, nullptr, nullptr, nullptr, 0, 0, nullptr};
    // The last case pairs a missing file with an unusable target: the target's status wins, so it
    // is checked before the file is opened.
    const Case cases[] = {
        {absent.c_str(), image, STATUS_NO_FILE, "cannot open (No such file or directory)"},
        {dir.path.c_str(), image, STATUS_NO_FILE, "not a regular file"},
        {nullptr, image, STATUS_NO_FILE, "no file name"},
        {absent.c_str(), &withoutPixels, STATUS_NO_TARGET, "no pixels to read into"},
    };
    for (const Case& c : cases) {
        PictureResult result{};
        EXPECT_EQ(loadPicture(c.fileName, c.target, &result), c.status) << c.reason;
        EXPECT_STREQ(result.reason, c.reason);
    }
    // None of the failed calls wrote to the image, so its first pixel still reads as in a new
    // image.
    EXPECT_EQ(readPixel(image, 0, 0), TRANSPARENT_COLOUR);
    freeImage(image);
}

// Rows before the end of a cut file stay written; the file's order decides which they are.
TEST_F(BmpTest, CutFilesKeepTheRowsThatWereRead) {
    std::vector<uint32_t> stored = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int32_t height : {4, -4}) {
        std::string file = build({.width = 4, .height = height, .pixels = rows24(4, stored)});
        // A row is 4 * 3 = 12 bytes, so 30 of the 48 pixel bytes go and 18 stay. The half row has
        // to be left out whole, not written up to where it stops.
        file.resize(file.size() - 12 * 2 - 6); // one and a half rows left
        Read read = readInto(file, 4, 4);
        EXPECT_EQ(read.status, STATUS_BAD_PICTURE);
        EXPECT_EQ(read.reason, "cut short after 1 of 4 stored rows");
        // Bottom-up: the first stored row is the bottom one; top-down: the top one.
        size_t writtenRow = height > 0 ? 3 : 0;
        // The first stored row holds 1 to 4 in both orders, so x + 1 is right for either height
        // and only the row's place changes.
        for (size_t y = 0; y < 4; ++y)
            for (size_t x = 0; x < 4; ++x)
                EXPECT_EQ(read.pixels[y * 4 + x],
                          y == writtenRow ? 0xFF000000u | (x + 1) : UNTOUCHED)
                    << height << " " << x << "," << y;
    }
}

// Height -2^31 is a top-down picture of 2^31 rows: the one row that the file holds is read.
TEST_F(BmpTest, LowestHeightIsATopDownPictureCutShort) {
    // Negating this height does not fit in 32 signed bits, so the row count has to be worked out
    // in a wider type; the reason's 2147483648 shows that it was. The target is given as 1 x 2
    // because the height cannot be used for it.
    Read read = readInto(build({.height = INT32_MIN, .pixels = rows24(1, {0xABCDEF})}), 1, 2);
    EXPECT_EQ(read.status, STATUS_BAD_PICTURE);
    EXPECT_EQ(read.reason, "cut short after 1 of 2147483648 stored rows");
    EXPECT_EQ(read.pixels, (std::vector<uint32_t>{0xFFABCDEF, UNTOUCHED}));
}

// Cut anywhere, each kind of picture gives 3, and every pixel is either its full-file colour or
// untouched.
TEST_F(BmpTest, FilesCutAtEveryLength) {
    std::vector<uint32_t> palette(256);
    for (uint32_t k = 0; k < 256; ++k)
        palette[k] = k * 0x010101u;
    // Each file ends with the last byte that its picture needs, row padding or end-of-picture
    // marker included, so every shorter length has to be refused. The kinds cover a 12-byte
    // header, masks inside and after the header, and both run-length codings.
    std::vector<Bmp> pictures = {
        {.width = 5,
         .height = 3,
         .bits = 1,
         .headerSize = 12,
         .palette = entries({0x000000, 0xFFFFFF}, 3),
         .pixels = bytes({0xA8, 0, 0, 0, 0x50, 0, 0, 0, 0xF8, 0, 0, 0})},
        {.width = 3,
         .height = -2,
         .bits = 16,
         .compression = 3,
         .headerSize = 124,
         .masks = {0xF800, 0x07E0, 0x001F},
         .pixels = std::string("\1\2\3\4\5\6\0\0\7\10\11\12\13\14\0\0", 16)},
        {.width = 2,
         .height = 2,
         .bits = 32,
         .compression = 3,
         .masks = {0xFF0000, 0xFF00, 0xFF},
         .pixels = "abcdefghijklmnop"},
        {.width = 4,
         .height = 3,
         .bits = 8,
         .compression = 1,
         .palette = entries(palette),
         .pixels = bytes({4, 9, 0, 0, 0, 3, 1, 2, 3, 0, 0, 2, 1, 0, 2, 7, 0, 1})},
        {.width = 4,
         .height = 3,
         .bits = 4,
         .compression = 2,
         .palette = entries(std::vector<uint32_t>(palette.begin(), palette.begin() + 16)),
         .pixels = bytes({4, 0x9A, 0, 0, 0, 3, 0x12, 0x30, 0, 0, 3, 0xEF, 0, 1})},
    };
    for (const Bmp& picture : pictures) {
        std::string file = build(picture);
        int32_t height = picture.height < 0 ? -picture.height : picture.height;
        Read full = readInto(file, picture.width, height);
        // Without a complete read there is nothing to compare the cut files with, so the test
        // stops here.
        ASSERT_EQ(full.status, STATUS_OK) << picture.bits;
        expectSameFromInputs(full, file, picture.width, height, "whole");
        // Starts at 0, the empty file, and passes through the headers, masks and palette before
        // reaching pixel data. Each length is read three times: from a file, from memory and from
        // the stream.
        for (size_t length = 0; length < file.size(); ++length) {
            Read cut = readInto(file.substr(0, length), picture.width, height);
            EXPECT_EQ(cut.status, STATUS_BAD_PICTURE) << picture.bits << " bits cut at " << length;
            EXPECT_NE(cut.reason, "") << picture.bits << " bits cut at " << length;
            expectSameFromInputs(cut, file.substr(0, length), picture.width, height,
                                 std::to_string(picture.bits) + " bits cut at " +
                                     std::to_string(length));
            // Either value is accepted because how much was written depends on where the cut
            // falls. A colour from a half-read pixel or a wrong palette entry would match neither.
            for (size_t i = 0; i < cut.pixels.size(); ++i)
                ASSERT_TRUE(cut.pixels[i] == full.pixels[i] || cut.pixels[i] == UNTOUCHED)
                    << picture.bits << " bits cut at " << length << ", pixel " << i;
        }
    }
}

// The bit count also picks the compression: 8 bits go with compression 1 and 4 bits with
// compression 2.
struct RunCase {
    const char* name;
    int32_t bits;
    std::string stream;
    int32_t status;
    const char* reason;
    std::vector<uint32_t> expected; // 4 x 3, top row first; U for untouched
};

constexpr uint32_t U = UNTOUCHED;

// Run-length streams decoded into a 4 x 3 picture whose palette entry k is 0x0k0k0k.
TEST_F(BmpTest, RunLengthStreams) {
    std::vector<uint32_t> palette(256);
    for (uint32_t k = 0; k < 256; ++k)
        palette[k] = k * 0x010101u;
    // The opaque colour of palette entry k: c(9) is 0xFF090909.
    auto c = [](uint32_t k) { return 0xFF000000u | k * 0x010101u; };
    // A pair is a count and an index; a count of 0 makes the second byte a command: 0 ends the
    // line, 1 ends the picture, 2 moves by the next two bytes, and 3 or more copies that many
    // indexes, padded to an even number of bytes. In the delta case 1 1 paints column 0 and leaves
    // the position at 1, 0 2 2 1 moves it to column 3 one row up, and 1 2 paints there. A copy
    // whose bytes are cut short paints nothing, and just the lines that were ended count as read.
    std::vector<RunCase> cases = {
        {"runs, end of line, absolute with padding, end of picture",
         8,
         bytes({4, 9, 0, 0, 0, 3, 1, 2, 3, 0, 1, 5, 0, 0, 2, 7, 0, 1}),
         STATUS_OK,
         "",
         {c(7), c(7), U, U, c(1), c(2), c(3), c(5), c(9), c(9), c(9), c(9)}},
        {"delta right and up",
         8,
         bytes({1, 1, 0, 2, 2, 1, 1, 2, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, U, U, U, c(2), c(1), U, U, U}},
        {"a run past the row is clipped, not wrapped",
         8,
         bytes({255, 4, 0, 0, 1, 6, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, c(6), U, U, U, c(4), c(4), c(4), c(4)}},
        {"absolute run longer than the row",
         8,
         bytes({0, 6, 1, 2, 3, 4, 5, 6, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, U, U, U, U, c(1), c(2), c(3), c(4)}},
        {"delta beyond the top ends the picture",
         8,
         bytes({0, 2, 255, 255, 4, 3, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, U, U, U, U, U, U, U, U}},
        {"end of lines past the top: reading stops",
         8,
         bytes({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2}),
         STATUS_OK,
         "",
         {U, U, U, U, U, U, U, U, c(1), U, U, U}},
        {"stream ends without end of picture",
         8,
         bytes({2, 3, 0, 0, 1, 4}),
         STATUS_BAD_PICTURE,
         "cut short after 1 of 3 stored rows",
         {U, U, U, U, c(4), U, U, U, c(3), c(3), U, U}},
        {"absolute run announcing more bytes than the file has",
         8,
         bytes({1, 1, 0, 255, 1, 2}),
         STATUS_BAD_PICTURE,
         "cut short after 0 of 3 stored rows",
         {U, U, U, U, U, U, U, U, c(1), U, U, U}},
        {"4-bit runs alternate the two nibbles",
         4,
         bytes({3, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, c(4), c(5), c(6), U, c(1), c(2), c(1), U}},
        {"4-bit absolute of 5: 3 bytes and one of padding",
         4,
         bytes({0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 1, 0xFF, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, c(15), U, U, U, c(1), c(2), c(3), c(4)}},
        {"4-bit delta past the right edge then a run",
         4,
         bytes({0, 2, 200, 1, 4, 0x77, 0, 1}),
         STATUS_OK,
         "",
         {U, U, U, U, U, U, U, U, U, U, U, U}},
    };
    for (const RunCase& rc : cases) {
        // Takes 256 or 16 entries, the full palette of the bit count, so that the stream begins
        // where the reader expects the palette to end.
        std::vector<uint32_t> used(palette.begin(), palette.begin() + (1 << rc.bits));
        Bmp bmp{.width = 4,
                .height = 3,
                .bits = rc.bits,
                .compression = rc.bits == 8 ? 1u : 2u,
                .palette = entries(used),
                .pixels = rc.stream};
        Read read = readInto(build(bmp), 4, 3);
        EXPECT_EQ(read.status, rc.status) << rc.name;
        EXPECT_EQ(read.reason, rc.reason) << rc.name;
        EXPECT_EQ(read.pixels, rc.expected) << rc.name;
    }
}

// A run-length picture into a smaller target: rows and columns beyond it are not written.
TEST_F(BmpTest, RunLengthClippedToASmallerTarget) {
    // Entry 1 differs from the black of the others, so a pixel taken from a wrong index would
    // show.
    std::vector<uint32_t> palette(256, 0x000000);
    palette[1] = 0x010101;
    // Three rows, each a run of four, with the end of the picture after the last. The first stored
    // row is picture row 2, below the 2 x 2 target, so it has to be decoded but not written.
    // Leaving out rows and columns this way still counts as success.
    std::string stream = bytes({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1});
    Read read = readInto(build({.width = 4,
                                .height = 3,
                                .bits = 8,
                                .compression = 1,
                                .palette = entries(palette),
                                .pixels = stream}),
                         2, 2);
    EXPECT_EQ(read.status, STATUS_OK);
    EXPECT_EQ(read.pixels, std::vector<uint32_t>(4, 0xFF010101u));
}

} // namespace
