// Pages, boxes, images, the transparent draw and pixel reads on in-memory pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"

namespace {

// Draws on in-memory pages and reads the pixels back to check fills, image draws, clipping and
// page selection. The fixture opens two pages before each test; most drawing tests then paint the
// work page in one colour, draw, and compare pixels with a rule worked out in the test. The work
// page and the draw path are shared state outside the fixture, so a test that changes either
// affects the calls after it. Tests that loop over both draw paths expect the same result from
// each.
constexpr int32_t W = 640, H = 480;
// The top byte is 0xFF while transparent draws write 0 there, so a drawn pixel can't be mistaken
// for background, even one of the same blue.
constexpr uint32_t PAPER = 0xFF0000FFu;

// Looks up the work page on each call, so it follows selectPages.
uint32_t* work() {
    return pagePixels(workPage());
}
// There is no bounds check: x and y must lie on the page.
uint32_t at(int32_t x, int32_t y) {
    return work()[y * W + x];
}

void clearPage(uint32_t colour = PAPER) {
    // Written straight into the page, so the background does not depend on fillBox, which is
    // itself tested here.
    for (int32_t k = 0; k < W * H; ++k)
        work()[k] = colour;
}

// Every page pixel inside [x0, x1] x [y0, y1] is `in`, every other one PAPER.
void expectBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t in) {
    // Mismatches are counted and reported once, as a wrong box could otherwise print up to 307200
    // failures.
    int32_t wrong = 0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            // Both ends are included. With x0 greater than x1 no pixel is inside, so the whole
            // page must be PAPER.
            bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            if (at(x, y) != (inside ? in : PAPER)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

class Pixels : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on
        // pages that failed to open.
        ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
        // Tests that loop over the paths leave DRAW_PORTABLE selected, so the choice is reset for
        // the next one.
        setDrawPath(DRAW_VECTOR);
    }
};

TEST_F(Pixels, OpenedPagesAreBlackAndPageZeroIsWorkAndVisible) {
    EXPECT_EQ(workPage(), 0);
    EXPECT_EQ(visiblePage(), 0);
    for (int32_t p = 0; p < 2; ++p)
        for (int32_t k = 0; k < W * H; k += 997)
            EXPECT_EQ(pagePixels(p)[k], 0xFF000000u);
    selectPages(1, 0);
    fillBox(0, 0, 639, 479, 0xFF00FF00u);
    EXPECT_EQ(pagePixels(1)[W * H - 1], 0xFF00FF00u);
    EXPECT_EQ(pagePixels(0)[W * H - 1], 0xFF000000u);
    EXPECT_EQ(readPixel(nullptr, 0, 0), 0xFF00FF00u); // reads the work page
}

TEST_F(Pixels, FillBoxOrdersCornersIncludesThemAndClips) {
    // Corners as passed, then the box expected after rounding, ordering and clipping. For 2.5,
    // -2.5, 3.4, 1.5 the x values both round to 3 and the y values to -3 and 2; clipping lifts -3
    // to 0, leaving column 3, rows 0 to 2.
    struct Case {
        double x1, y1, x2, y2;
        int32_t ex0, ey0, ex1, ey1; // expected box, or ex0 > ex1 for none
    } cases[] = {
        {0, 0, 639, 479, 0, 0, 639, 479},
        {639, 479, 0, 0, 0, 0, 639, 479},
        {-10, -10, 5, 5, 0, 0, 5, 5},
        {600, 470, 700, 500, 600, 470, 639, 479},
        {10, 20, 10, 20, 10, 20, 10, 20},  // one pixel
        {30, 5, 20, 8, 20, 5, 30, 8},      // x given backwards only
        {2.5, -2.5, 3.4, 1.5, 3, 0, 3, 2}, // halves away from zero
        {-20, 0, -1, 10, 1, 0, 0, 0},      // wholly left
        {640, 0, 700, 10, 1, 0, 0, 0},     // wholly right
        {0, 480, 10, 480, 1, 0, 0, 0},     // wholly below
        {-1e12, -1e12, 1e12, 1e12, 0, 0, 639, 479},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        clearPage();
        fillBox(c.x1, c.y1, c.x2, c.y2, 0x12345678u);
        expectBox(c.ex0, c.ey0, c.ex1, c.ey1, 0x12345678u); // the top byte is written too
    }
}

TEST_F(Pixels, CreateImageRefusesBadSizesAndFillsWithMagenta) {
    const int32_t refused[][2] = {{0, 5},         {5, 0},    {-1, 5},    {5, -1},
                                  {INT32_MIN, 1}, {8192, 1}, {1, 65536}, {INT32_MAX, INT32_MAX}};
    for (const auto& size : refused)
        EXPECT_EQ(createImage(size[0], size[1]), nullptr);
    // 8191 is accepted where 8192 was refused above, which pins the width limit from both sides.
    Image* big = createImage(8191, 2);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(readPixel(big, 8190, 1), TRANSPARENT_COLOUR);
    Image* image = createImage(3, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(readPixel(image, 0, 0), 0xFFFF00FFu);
    EXPECT_EQ(readPixel(image, 2, 1), 0xFFFF00FFu);
    freeImage(big);
    freeImage(image);
}

TEST_F(Pixels, ReadPixelGivesAllOnesOutsideTheImageOrPage) {
    Image* image = createImage(4, 3);
    imageRow(image, 1)[3] = 0x01020304u;
    EXPECT_EQ(readPixel(image, 3, 1), 0x01020304u);
    EXPECT_EQ(readPixel(image, 2.5, 0.5), 0x01020304u); // 2.5 -> 3, 0.5 -> 1
    // -0.5 is outside because it rounds away from zero to -1, and 1e300 is far beyond what an
    // int32_t holds. A stored pixel of 0xFFFFFFFF would read the same as these.
    const double outside[][2] = {{4, 0}, {-1, 0}, {0, 3}, {0, -1}, {-0.5, 0}, {1e300, 0}};
    for (const auto& p : outside)
        EXPECT_EQ(readPixel(image, p[0], p[1]), 0xFFFFFFFFu);
    EXPECT_EQ(readPixel(nullptr, 640, 0), 0xFFFFFFFFu);
    EXPECT_EQ(readPixel(nullptr, 0, 480), 0xFFFFFFFFu);
    EXPECT_EQ(readPixel(nullptr, 639, 479), 0xFF000000u);
    freeImage(image);
}

TEST_F(Pixels, DrawTransparentClipsAtEverySide) {
    // A 10 x 10 image whose pixel (x, y) is 0xAB000000 + y * 16 + x: which source pixel
    // landed where shows in the page.
    Image* image = createImage(10, 10);
    // A factor of 16 keeps the values distinct, as x stays below 10; the largest is 9 * 16 + 9 =
    // 153.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            imageRow(image, y)[x] = 0xAB000000u + y * 16 + x;
    struct Case {
        double x, y;
    } cases[] = {{-5, -5}, {635, -3}, {-7, 475}, {636, 476}, {100, 200},
                 {640, 0}, {0, 480},  {-10, 0},  {0, -10},   {-4.5, 2.5}};
    for (DrawPath path : {DRAW_VECTOR, DRAW_PORTABLE}) {
        setDrawPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " path " << path);
            clearPage();
            drawTransparent(c.x, c.y, image);
            int32_t left = pixelCoordinate(c.x), top = pixelCoordinate(c.y), wrong = 0;
            for (int32_t y = 0; y < H; ++y)
                for (int32_t x = 0; x < W; ++x) {
                    int32_t sx = x - left, sy = y - top;
                    bool in = sx >= 0 && sx < 10 && sy >= 0 && sy < 10;
                    // The expected value lacks the 0xAB byte because the draw clears it. With the
                    // image at (-5, -5), page pixel (0, 0) shows source pixel (5, 5), which is 85.
                    if (at(x, y) != (in ? uint32_t(sy * 16 + sx) : PAPER)) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
    }
    freeImage(image);
}

TEST_F(Pixels, DrawTransparentTestsTheLow24BitsAndClearsTheTopByte) {
    const uint32_t source[] = {0x00FF00FFu, 0xFFFF00FFu, 0x12FF00FFu, 0xFFFF00FEu,
                               0xFF123456u, 0x00000000u, 0xFEFF01FFu};
    // Three magentas with different top bytes leave the background. Colours one step away from
    // magenta in blue or green are drawn, and so is black with a zero top byte.
    const uint32_t expected[] = {PAPER,       PAPER,       PAPER,      0x00FF00FEu,
                                 0x00123456u, 0x00000000u, 0x00FF01FFu};
    Image* image = createImage(7, 1);
    std::memcpy(imageRow(image, 0), source, sizeof source);
    for (DrawPath path : {DRAW_VECTOR, DRAW_PORTABLE}) {
        setDrawPath(path);
        clearPage();
        drawTransparent(3, 4, image);
        for (int32_t k = 0; k < 7; ++k)
            EXPECT_EQ(at(3 + k, 4), expected[k]) << k;
    }
    clearPage();
    EXPECT_NE(drawTransparent(0, 0, nullptr), STATUS_OK);
    // An empty box, so the fifth argument goes unused and every pixel must be PAPER.
    expectBox(1, 0, 0, 0, 0); // nothing drawn
    freeImage(image);
}

// The opaque runs are built once; a change to a picture must be announced with imageChanged.
TEST_F(Pixels, ChangedImageDrawsItsNewPixels) {
    Image* image = createImage(4, 1);
    drawTransparent(0, 0, image); // builds runs of an all-transparent row
    // Announced before the write, because a draw that is held back needs the old pixels. Without
    // the announcement the next draw could reuse the empty runs and leave pixel 2 out.
    imageChanged(image);
    imageRow(image, 0)[2] = 0xFF00AA00u;
    clearPage();
    drawTransparent(0, 0, image);
    EXPECT_EQ(at(2, 0), 0x0000AA00u);
    EXPECT_EQ(at(1, 0), PAPER);
    freeImage(image);
}

// The vector path and the plain loop give the same page for random pictures of every run
// length, at random positions on and around the page.
TEST_F(Pixels, VectorAndPortableDrawsGiveTheSamePage) {
    std::mt19937 random(7);
    std::vector<uint32_t> vectorPage(W * H), portablePage(W * H);
    for (int32_t round = 0; round < 40; ++round) {
        int32_t w = 1 + random() % 300, h = 1 + random() % 200;
        Image* image = createImage(w, h);
        uint32_t colour = 0;
        for (int32_t k = 0; k < w * h; ++k) {
            // The colour changes at about one pixel in five and otherwise carries on, also from
            // the end of one row into the next. About a third of the new colours are magenta with
            // an odd top byte.
            if (random() % 5 == 0) colour = random() % 3 == 0 ? 0x3CFF00FFu : random();
            imageRow(image, k / w)[k % w] = colour;
        }
        // The casts come before the subtraction because the generator's values are unsigned and
        // would wrap below zero. x ranges from -300 to 699 and y from -250 to 549, so some
        // pictures are clipped and some miss the page.
        double x = int32_t(random() % 1000) - 300, y = int32_t(random() % 800) - 250;
        for (DrawPath path : {DRAW_VECTOR, DRAW_PORTABLE}) {
            setDrawPath(path);
            clearPage();
            drawTransparent(x, y, image);
            // Each result is saved before the other path's clearPage overwrites the page.
            std::memcpy(path == DRAW_VECTOR ? vectorPage.data() : portablePage.data(), work(),
                        sizeof(uint32_t) * W * H);
        }
        ASSERT_EQ(vectorPage, portablePage) << "round " << round;
        // And both match the rule applied pixel by pixel.
        for (int32_t sy = 0; sy < h; ++sy)
            for (int32_t sx = 0; sx < w; ++sx) {
                // x and y hold whole numbers, so the casts are exact and need no rounding rule.
                int32_t px = int32_t(x) + sx, py = int32_t(y) + sy;
                if (px < 0 || py < 0 || px >= W || py >= H) continue;
                uint32_t s = readPixel(image, sx, sy) & 0x00FFFFFFu;
                ASSERT_EQ(portablePage[py * W + px], s == 0x00FF00FFu ? PAPER : s);
            }
        freeImage(image);
    }
}

TEST_F(Pixels, SelectPagesIgnoresPagesThatDoNotExist) {
    selectPages(1, 0);
    // Neither page exists, so the earlier choice must stand. It was 1 and 0, unlike the 0 and 0
    // set by openPages, so a reset would show up as well.
    selectPages(2, -1);
    EXPECT_EQ(workPage(), 1);
    EXPECT_EQ(visiblePage(), 0);
}

} // namespace
