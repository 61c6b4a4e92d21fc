// Held-back drawing: a scripted run of flips, fills, draws, text, reads and image changes
// leaves every shown page and every read exactly as drawing at once does, and a page's
// content number never stands for two different pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/page_commands.h"
#include "pixels/page_store.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "pixels/text.h"

namespace {

constexpr int32_t W = 640, H = 480;
constexpr uint32_t GREEN = 0xFF00FF00u;

enum Op {
    FLIP,   // a: new work page, b: new visible page
    CLEAR,  // the whole page in colour
    BOX,    // a, b to c, d in colour
    DRAW,   // image a at (b, c)
    TEXT,   // text at the text cursor
    READ,   // readPixel of the work page at (a, b)
    LOOK,   // the work page's pixels, as a back end would take them
    CHANGE, // image a gets new pixels and is announced, as the picture reader does
    POKE,   // the work page's pixel (a, b) written directly
    MANY,   // image a drawn b times along a line: more draws than a page's list holds
};

struct Step {
    Op op;
    int32_t a, b, c, d;
    uint32_t colour;
    const char* text;
};

// Frames of the program, and everything else that may happen between them.
const Step SCRIPT[] = {
    {FLIP, 1, 0, 0, 0, 0, nullptr},
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 100, 50, 0, 0, nullptr},
    {DRAW, 1, -5, 470, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // the same frame again: nothing changes on screen
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 100, 50, 0, 0, nullptr},
    {DRAW, 1, -5, 470, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr},
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 100, 50, 0, 0, nullptr},
    {DRAW, 1, -5, 470, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // a cel moved
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 103, 52, 0, 0, nullptr},
    {READ, 104, 53, 0, 0, 0, nullptr}, // the hit test between draws
    {DRAW, 1, -5, 470, 0, 0, nullptr},
    {READ, 0, 479, 0, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr}, // partial boxes before and after a draw
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {BOX, 600, 470, 700, 500, 0xFF123456u, nullptr},
    {DRAW, 2, 598, 468, 0, 0, nullptr},
    {BOX, 599, 0, 10, 469, 0x00ABCDEFu, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // an image drawn, then changed before the page is shown
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 2, 10, 10, 0, 0, nullptr},
    {CHANGE, 2, 0, 0, 0, 0, nullptr},
    {DRAW, 2, 30, 10, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr}, // the changed image where the old one was
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 2, 10, 10, 0, 0, nullptr},
    {DRAW, 2, 30, 10, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // a direct write, then the same drawing as before
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 2, 10, 10, 0, 0, nullptr},
    {POKE, 12, 12, 0, 0, 0xFFFF0000u, nullptr},
    {DRAW, 2, 30, 10, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr},
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 2, 10, 10, 0, 0, nullptr},
    {DRAW, 2, 30, 10, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // more draws than fit, then a look at the page
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {MANY, 0, 700, 0, 0, 0, nullptr},
    {LOOK, 0, 0, 0, 0, 0, nullptr},
    {DRAW, 1, 300, 200, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr},
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {MANY, 0, 700, 0, 0, 0, nullptr},
    {DRAW, 1, 300, 200, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // text on the work page amid a frame
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 0, 0, 0, 0, nullptr},
    {TEXT, 0, 0, 0, 0, 0, "ab"},
    {DRAW, 1, 4, 4, 0, 0, nullptr},
    {FLIP, 1, 1, 0, 0, 0, nullptr}, // start-up style: drawing and text on the shown page
    {CLEAR, 0, 0, 0, 0, 0xFF000000u, nullptr},
    {TEXT, 0, 0, 0, 0, 0, "file - file not found"},
    {DRAW, 0, 20, 40, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr}, // back to frames, twice the same
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 100, 50, 0, 0, nullptr},
    {FLIP, 1, 0, 0, 0, 0, nullptr},
    {CLEAR, 0, 0, 0, 0, GREEN, nullptr},
    {DRAW, 0, 100, 50, 0, 0, nullptr},
    {FLIP, 0, 1, 0, 0, 0, nullptr},
};

uint64_t digest(const uint32_t* pixels) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (int32_t k = 0; k < W * H; ++k) {
        h ^= pixels[k];
        h *= 1099511628211ull;
    }
    return h;
}

// Images with transparent holes; image 2 is the one that changes.
void makeImages(Image* images[3]) {
    const int32_t sizes[3][2] = {{40, 30}, {60, 20}, {8, 8}};
    for (int32_t i = 0; i < 3; ++i) {
        images[i] = createImage(sizes[i][0], sizes[i][1]);
        for (int32_t k = 0; k < sizes[i][0] * sizes[i][1]; ++k)
            imageRow(images[i], k / sizes[i][0])[k % sizes[i][0]] =
                k % 7 == 3 ? 0x11FF00FFu
                           : 0xFF000000u + uint32_t(k * 2654435761u * (i + 1)) % 0xFFFFFFu;
    }
}

// Runs the script; with eager, every step is followed by a look at the work page as a back
// end takes it, which has any held-back drawing done at once (and forgets nothing). What the window
// would show (the visible page) and what reads answer is recorded after every step.
std::vector<uint64_t> runScript(bool eager) {
    EXPECT_EQ(openPages(W, H, 2), STATUS_OK);
    setTextGrid(80, 30);
    Image* images[3];
    makeImages(images);
    std::vector<uint64_t> seen;
    std::map<uint64_t, uint64_t> pictureOfId;
    for (const Step& s : SCRIPT) {
        switch (s.op) {
        case FLIP:
            selectPages(s.a, s.b);
            break;
        case CLEAR:
            fillBox(0, 0, W - 1, H - 1, s.colour);
            break;
        case BOX:
            fillBox(s.a, s.b, s.c, s.d, s.colour);
            break;
        case DRAW:
            drawTransparent(s.b, s.c, images[s.a]);
            break;
        case TEXT:
            printText(s.text, std::strlen(s.text), false);
            break;
        case READ:
            seen.push_back(readPixel(nullptr, s.a, s.b));
            break;
        case LOOK:
            seen.push_back(digest(pageToShow(workPage())));
            break;
        case CHANGE: {
            Image* image = images[s.a];
            imageChanged(image); // before the write: a held-back draw shows the old pixels
            for (int32_t k = 0; k < image->width * image->height; ++k)
                imageRow(image, k / image->width)[k % image->width] ^= 0x00F0F0F0u;
            break;
        }
        case POKE:
            pagePixels(workPage())[s.b * W + s.a] = s.colour;
            break;
        case MANY:
            for (int32_t k = 0; k < s.b; ++k)
                drawTransparent(k % 600, k % 450, images[s.a]);
            break;
        }
        if (eager) pageToShow(workPage());
        seen.push_back(digest(pageToShow(visiblePage())));
        // A content number names one picture only, whichever page holds it and whenever.
        for (int32_t page = 0; page < 2; ++page) {
            uint64_t id = pageContentId(page), picture = digest(pageBuffer(page));
            if (id == 0) continue;
            auto [known, fresh] = pictureOfId.emplace(id, picture);
            EXPECT_TRUE(fresh || known->second == picture) << "page " << page << " id " << id;
        }
    }
    seen.push_back(digest(pageToShow(0)));
    seen.push_back(digest(pageToShow(1)));
    for (Image* image : images)
        freeImage(image);
    return seen;
}

TEST(HeldBackDrawing, ShowsAndReadsWhatDrawingAtOnceDoes) {
    std::vector<uint64_t> held = runScript(false), atOnce = runScript(true);
    ASSERT_EQ(held.size(), atOnce.size());
    for (size_t k = 0; k < held.size(); ++k)
        EXPECT_EQ(held[k], atOnce[k]) << "record " << k;
}

// The idle viewer: once both pages hold the same frame they carry one content number, which
// is what lets the window skip presenting.
TEST(HeldBackDrawing, TwoPagesOfTheSameFrameCarryOneNumber) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    Image* image = createImage(20, 20);
    imageRow(image, 0)[5] = 0xFF112233u;
    uint64_t shown[4];
    for (int32_t frame = 0; frame < 4; ++frame) {
        int32_t work = 1 - frame % 2;
        selectPages(work, 1 - work);
        fillBox(0, 0, W - 1, H - 1, GREEN);
        drawTransparent(7, 9, image);
        shown[frame] = pageContentId(1 - work);
    }
    EXPECT_NE(shown[1], 0u);
    EXPECT_NE(shown[1], shown[0]); // the first frame replaced the black start-up page
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_EQ(shown[3], shown[1]);
    freeImage(image);
}

} // namespace
