// Front-to-back composition of held-back pages against the reference path, and image memory:
// rows that exist only once written, and the budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/machine_memory.h"
#include "pixels/pages.h"
#include "pixels/reserved_memory.h"
#include "pixels/status.h"
#include "scene/cel_image.h"
#include "stage/drag.h"
#include "tests/support.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int32_t W = 640, H = 480;
int32_t pageW = W, pageH = H; // the pages frame() draws on

// A random picture: runs of colours with opaque and transparent top bytes, magenta runs
// with any top byte, and (sparse) rows that are never written.
Image* randomImage(std::mt19937& random, bool sparse) {
    int32_t w = 1 + int32_t(random() % 700), h = 1 + int32_t(random() % 520);
    Image* image = createImage(w, h);
    uint32_t colour = 0;
    for (int32_t y = 0; y < h; ++y) {
        if (sparse && random() % 3 != 0) continue;
        uint32_t* row = imageRow(image, y);
        for (int32_t x = 0; x < w; ++x) {
            if (random() % 9 == 0) {
                uint32_t kind = random() % 4;
                colour = kind == 0   ? (random() & 0xFF000000u) | 0x00FF00FFu
                         : kind == 1 ? TRANSPARENT_COLOUR
                                     : uint32_t(random());
            }
            row[x] = colour;
        }
    }
    return image;
}

struct Draw {
    int32_t kind; // 0 image, 1 box, 2 no image
    int32_t image;
    double x, y, x2, y2;
    uint32_t colour;
};

// One frame on the work page 1 while page 0 is shown, as the frame loop draws; the page
// as the back end would take it.
std::vector<uint32_t> frame(DrawPath path, const std::vector<Draw>& draws, Image** images) {
    setDrawPath(path);
    // What the page held before must not show through: a pixel left unwritten shows this.
    std::fill_n(pagePixels(1), pageW * pageH, 0x00123456u);
    selectPages(1, 0);
    fillBox(0, 0, pageW - 1, pageH - 1, 0xFF00FF00u);
    for (const Draw& d : draws) {
        if (d.kind == 0) drawTransparent(d.x, d.y, images[d.image]);
        if (d.kind == 1) fillBox(d.x, d.y, d.x2, d.y2, d.colour);
        if (d.kind == 2) drawTransparent(d.x, d.y, nullptr);
    }
    const uint32_t* page = pageToShow(1);
    std::vector<uint32_t> pixels(page, page + pageW * pageH);
    selectPages(0, 0); // the next frame starts afresh
    setDrawPath(DRAW_VECTOR);
    return pixels;
}

// Composition by cost, every band painted and every band covered: each the reference's page.
void expectEveryWayEqualsTheReference(const std::vector<Draw>& draws, Image** images,
                                      const std::string& what) {
    std::vector<uint32_t> reference = frame(DRAW_PORTABLE, draws, images);
    for (ComposeChoice choice : {COMPOSE_BY_COST, COMPOSE_PAINT, COMPOSE_COVER}) {
        setComposeChoice(choice);
        EXPECT_EQ(frame(DRAW_VECTOR, draws, images), reference)
            << what << ", " << draws.size() << " draws, choice " << choice;
    }
    setComposeChoice(COMPOSE_BY_COST);
}

// Positions near every edge, beyond them, and at the ends of the 32-bit range.
double randomPosition(std::mt19937& random, int32_t size) {
    switch (random() % 6) {
    case 0:
        return -double(random() % 800);
    case 1:
        return size - double(random() % 40);
    case 2:
        return random() % 2 ? 2147483647.0 : -2147483648.0;
    case 3:
        return -2147483000.0;
    default:
        return double(random() % uint32_t(size + 100)) - 50;
    }
}

TEST(Compose, FramesEqualTheReferenceByteForByte) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    std::mt19937 random(11);
    Image* images[12];
    for (int32_t i = 0; i < 12; ++i)
        images[i] = randomImage(random, i % 3 == 2);
    for (int32_t round = 0; round < 60; ++round) {
        std::vector<Draw> draws;
        int32_t count = 1 + int32_t(random() % (round < 50 ? 40 : 300));
        for (int32_t k = 0; k < count; ++k) {
            Draw d{int32_t(random() % 10 == 0   ? 1
                           : random() % 15 == 0 ? 2
                                                : 0),
                   int32_t(random() % 12),
                   randomPosition(random, W),
                   randomPosition(random, H),
                   double(random() % 900) - 100,
                   double(random() % 700) - 100,
                   uint32_t(random())};
            draws.push_back(d);
        }
        expectEveryWayEqualsTheReference(draws, images, "round " + std::to_string(round));
    }
    for (Image* image : images)
        freeImage(image);
}

// The reference page of a frame, painted here pixel by pixel: the fill, then each box and
// each image's opaque pixels (top byte cleared), back to front.
std::vector<uint32_t> paintedByHand(const std::vector<Draw>& draws, Image** images) {
    std::vector<uint32_t> page(size_t(pageW) * pageH, 0xFF00FF00u);
    for (const Draw& d : draws) {
        // Only where the draw may reach: its box, or its image's place.
        double right = d.kind == 1 ? std::max(d.x, d.x2) : d.x + images[d.image]->width;
        double bottom = d.kind == 1 ? std::max(d.y, d.y2) : d.y + images[d.image]->height;
        int32_t x0 = int32_t(std::max(0.0, d.kind == 1 ? std::min(d.x, d.x2) : d.x));
        int32_t y0 = int32_t(std::max(0.0, d.kind == 1 ? std::min(d.y, d.y2) : d.y));
        int32_t x1 = int32_t(std::min(double(pageW - 1), right));
        int32_t y1 = int32_t(std::min(double(pageH - 1), bottom));
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                uint32_t& pixel = page[size_t(y) * pageW + x];
                if (d.kind == 1) {
                    if (x >= std::min(d.x, d.x2) && x <= std::max(d.x, d.x2) &&
                        y >= std::min(d.y, d.y2) && y <= std::max(d.y, d.y2))
                        pixel = d.colour;
                    continue;
                }
                uint32_t source = readPixel(images[d.image], x - d.x, y - d.y);
                if (source != 0xFFFFFFFFu && (source & 0xFFFFFFu) != 0xFF00FFu)
                    pixel = source & 0xFFFFFFu;
            }
    }
    return page;
}

// Frames as the viewer draws them, on the two pages in turn, a few draws moved or recoloured
// from one frame to the next: each page is composed again only where its drawing changed
// since it was last drawn, and every frame equals the page painted by hand, whichever way
// its bands are composed.
TEST(Compose, FramesRecomposedWhereTheyChangedEqualPaintingByHand) {
    std::mt19937 random(23);
    Image* images[6];
    for (int32_t i = 0; i < 6; ++i)
        images[i] = randomImage(random, i % 3 == 2);
    for (ComposeChoice choice : {COMPOSE_BY_COST, COMPOSE_PAINT, COMPOSE_COVER}) {
        ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
        setComposeChoice(choice);
        std::vector<Draw> draws;
        for (int32_t k = 0; k < 16; ++k)
            draws.push_back(Draw{k % 5 == 4, k % 6, double(random() % 700) - 60,
                                 double(random() % 540) - 60, double(random() % 640),
                                 double(random() % 480), uint32_t(random())});
        for (int32_t frame = 0; frame < 24; ++frame) {
            for (int32_t moved = 0; moved < 1 + frame % 3; ++moved) {
                Draw& d = draws[random() % draws.size()];
                d.x += double(int32_t(random() % 41) - 20);
                d.y += double(int32_t(random() % 41) - 20);
                d.colour ^= frame % 4 == 0 ? 0x00102030u : 0;
            }
            int32_t work = frame % 2;
            selectPages(work, 1 - work);
            fillBox(0, 0, W - 1, H - 1, 0xFF00FF00u);
            for (const Draw& d : draws)
                if (d.kind == 0)
                    drawTransparent(d.x, d.y, images[d.image]);
                else
                    fillBox(d.x, d.y, d.x2, d.y2, d.colour);
            const uint32_t* page = pageToShow(work);
            ASSERT_TRUE(std::equal(page, page + W * H, paintedByHand(draws, images).begin()))
                << "choice " << choice << ", frame " << frame;
        }
    }
    setComposeChoice(COMPOSE_BY_COST);
    for (Image* image : images)
        freeImage(image);
}

// Runs that start and end at either side of 64-column boundaries, rows wholly opaque and
// rows with a run per column, on pages whose widths are no multiple of 64, with cels and
// boxes that cover a row exactly or overhang every edge.
Image* edgeImage(int32_t w, int32_t h, int32_t pattern) {
    Image* image = createImage(w, h);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = imageRow(image, y);
        for (int32_t x = 0; x < w; ++x) {
            bool open = pattern == 0   ? true           // whole rows
                        : pattern == 1 ? x % 2 == y % 2 // a run a column
                        : pattern == 2 ? (x % 64 >= 62 || x % 64 <= 1) != (y % 3 == 0) // edges
                                       : (x / 7 + y) % 3 != 0;
            row[x] =
                open ? 0xFF000000u | uint32_t(x * 977 + y * 131 + pattern) : TRANSPARENT_COLOUR;
            if (open && (row[x] & 0x00FFFFFFu) == 0x00FF00FFu) row[x] ^= 1;
        }
    }
    return image;
}

TEST(Compose, OddPageWidthsAndRunsAtWordEdgesEqualTheReference) {
    // clang-format off
    const int32_t sizes[][2] = {{1, 3}, {63, 5}, {64, 4}, {65, 7}, {100, 9}, {129, 6}, {200, 40}};
    // clang-format on
    std::mt19937 random(5);
    for (const auto& size : sizes) {
        pageW = size[0], pageH = size[1];
        ASSERT_EQ(openPages(pageW, pageH, 2), STATUS_OK);
        Image* images[8];
        for (int32_t i = 0; i < 8; ++i)
            images[i] = edgeImage(i < 4 ? pageW : 1 + int32_t(random() % 300), 1 + pageH, i % 4);
        for (int32_t round = 0; round < 40; ++round) {
            std::vector<Draw> draws;
            int32_t count = 1 + int32_t(random() % 12);
            for (int32_t k = 0; k < count; ++k) {
                bool exact = random() % 3 == 0; // at the page's top left: rows covered exactly
                draws.push_back(Draw{random() % 8 == 0 ? 1 : 0, int32_t(random() % 8),
                                     exact ? 0.0 : double(int32_t(random() % 200) - 100),
                                     exact ? 0.0 : double(int32_t(random() % 20) - 10),
                                     exact ? pageW - 1.0 : double(random() % 300),
                                     double(random() % 50), uint32_t(random())});
            }
            expectEveryWayEqualsTheReference(draws, images,
                                             std::to_string(pageW) + "x" + std::to_string(pageH) +
                                                 ", round " + std::to_string(round));
        }
        for (Image* image : images)
            freeImage(image);
    }
    pageW = W, pageH = H;
}

TEST(ImageMemory, RowsExistOnlyOnceWrittenAndAbsentOnesReadTransparent) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    size_t before = imageMemoryInUse();
    Image* huge = createImage(MAX_IMAGE_WIDTH, MAX_IMAGE_HEIGHT);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(imageMemoryInUse() - before, size_t(MAX_IMAGE_HEIGHT) * 8); // the row table
    EXPECT_EQ(readPixel(huge, 8000, 60000), TRANSPARENT_COLOUR);
    imageRow(huge, 60000)[8000] = 0xFF123456u;
    EXPECT_EQ(readPixel(huge, 8000, 60000), 0xFF123456u);
    EXPECT_EQ(readPixel(huge, 7999, 60000), TRANSPARENT_COLOUR); // the rest of the row: fill
    EXPECT_EQ(readPixel(huge, 8000, 59999), TRANSPARENT_COLOUR);
    EXPECT_LE(imageMemoryInUse() - before, size_t(MAX_IMAGE_HEIGHT) * 8 + MAX_IMAGE_WIDTH * 4);
    freeImage(huge);
    EXPECT_EQ(imageMemoryInUse(), before);
}

TEST(ImageMemory, TheBudgetRefusesImagesAndRowsBeyondIt) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    setImageMemoryBudget(imageMemoryInUse() + 100 * 8 + 2 * 400);
    Image* image = createImage(100, 100); // its row table fits, two rows of it too
    ASSERT_NE(image, nullptr);
    EXPECT_NE(imageRow(image, 0), nullptr);
    EXPECT_NE(imageRow(image, 1), nullptr);
    EXPECT_EQ(imageRow(image, 2), nullptr);
    EXPECT_EQ(createImage(1, 1), nullptr);
    freeImage(image);
    setImageMemoryBudget(0);
    Image* again = createImage(100, 100);
    EXPECT_NE(again, nullptr);
    freeImage(again);
}

// A refused request, for a row table or a row, costs nothing: what is in use afterwards is
// what was given, and freeing the image gives back all of it.
TEST(ImageMemory, ARefusedRequestIsNotCounted) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    constexpr size_t TABLE = 100 * sizeof(uint32_t*), ROW = 10 * sizeof(uint32_t);
    struct Case {
        const char* what;
        size_t spare;      // budget beyond what is in use
        int32_t rowsAsked; // rows 0, 1, ... written in turn
        bool made;
        int32_t rowsGiven;
    };
    const Case cases[] = {
        {"row table refused", TABLE - 1, 0, false, 0},
        {"first row refused", TABLE + ROW - 1, 1, true, 0},
        {"third row refused, fourth too", TABLE + 2 * ROW + ROW / 2, 4, true, 2},
    };
    for (const Case& c : cases) {
        size_t before = imageMemoryInUse();
        setImageMemoryBudget(before + c.spare);
        Image* image = createImage(10, 100);
        ASSERT_EQ(image != nullptr, c.made) << c.what;
        int32_t given = 0;
        for (int32_t y = 0; y < c.rowsAsked; ++y)
            given += imageRow(image, y) != nullptr;
        EXPECT_EQ(given, c.rowsGiven) << c.what;
        size_t held = c.made ? TABLE + size_t(given) * ROW : 0;
        EXPECT_EQ(imageMemoryInUse() - before, held) << c.what;
        if (image) freeImage(image);
        EXPECT_EQ(imageMemoryInUse(), before) << c.what;
    }
    setImageMemoryBudget(0);
}

// The budget taken from the machine is three quarters of what the machine lets the process
// have: the rest serves the pages, the window and the libraries.
TEST(ImageMemory, TheMachineBudgetLeavesAQuarter) {
    setImageMemoryBudget(0);
    EXPECT_EQ(imageMemoryBudget(), machineMemory() / 4 * 3);
    EXPECT_LT(imageMemoryBudget(), machineMemory());
}

// The process's bytes of address space now, from the system's own count.
size_t addressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

// Under `ulimit -v` (the address space) or a data limit smaller than the machine's memory,
// the budget taken from the machine stays within three quarters of the limit: a budget past
// it would let pictures take memory the process cannot have. Each limit set in a child.
TEST(ImageMemory, TheMachineBudgetStaysWithinTheProcessLimits) {
    const size_t limit = addressSpaceBytes() + (256u << 20);
    long pages = sysconf(_SC_PHYS_PAGES);
    if (pages <= 0 || size_t(pages) * size_t(sysconf(_SC_PAGESIZE)) <= limit)
        GTEST_SKIP() << "the machine's memory is no larger than the limit";
    const struct {
        const char* what;
        int resource;
    } limits[] = {{"address space", RLIMIT_AS}, {"data", RLIMIT_DATA}};
    for (const auto& l : limits) {
        int resource = l.resource;
        ChildResult result = runInChild([resource, limit] {
            struct rlimit set {};
            set.rlim_cur = set.rlim_max = limit;
            if (setrlimit(resource, &set) != 0) std::exit(2);
            if (machineMemory() > limit) std::exit(3);
            setImageMemoryBudget(0);
            if (imageMemoryBudget() > limit / 4 * 3) std::exit(4);
        });
        EXPECT_EQ(result.exitStatus, 0) << l.what << " limit: " << result.standardError;
    }
}

// The flags of the mapping that begins at start, as /proc/self/smaps gives them ("rd wr mr
// mw me nr ..."); empty when it is not listed.
std::string mappingFlags(const void* start) {
    char begins[32];
    std::snprintf(begins, sizeof begins, "%lx-", reinterpret_cast<unsigned long>(start));
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.rfind(begins, 0) == 0) inside = true;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.substr(8) + " ";
    }
    return "";
}

// A reservation takes no swap ahead: the system counts only the pages written, so the
// reservations of several huge pictures are not refused for want of memory and swap.
TEST(ImageMemory, AReservationIsNotChargedAhead) {
    std::ifstream overcommit("/proc/sys/vm/overcommit_memory");
    int mode = -1;
    overcommit >> mode;
    if (mode == 2) GTEST_SKIP() << "strict overcommit charges every mapping whatever it asks";
    const size_t bytes = 64u << 20;
    void* start = reserveMemory(bytes);
    ASSERT_NE(start, nullptr);
    std::string flags = mappingFlags(start);
    releaseMemory(start, bytes);
    if (flags.empty()) GTEST_SKIP() << "no mapping flags in /proc/self/smaps";
    EXPECT_NE(flags.find(" nr "), std::string::npos) << flags;
}

// A row never written lets the hit test through to the cel behind; a written one does not.
TEST(ImageMemory, TheHitTestPassesThroughAbsentRows) {
    ASSERT_EQ(openPages(W, H, 2), STATUS_OK);
    static Scene scene;
    scene.celCount = 2;
    for (int32_t i = 1; i <= 2; ++i) {
        CelRecord& cel = celRecord(scene, i);
        cel = CelRecord{0, 10, 10, 4, 4, createImage(4, 4)};
    }
    std::fill_n(imageRow(celRecord(scene, 1).image, 1), 4, 0xFF010203u);
    for (int32_t y = 0; y < 4; ++y)
        std::fill_n(imageRow(celRecord(scene, 2).image, y), 4, 0xFF040506u);
    EXPECT_EQ(celAtPointer(scene, 11, 10), 2);
    EXPECT_EQ(celAtPointer(scene, 11, 11), 1);
    for (int32_t i = 1; i <= 2; ++i)
        freeImage(celRecord(scene, i).image);
}

// Resident memory of this process, from the system's own count.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * 4096;
}

// Eight images of the largest size, three rows written in each (one per stretch of memory
// the rows are committed in, and the last): resident memory grows by about what was written,
// not by what the images could hold; every row reads as written or as TRANSPARENT_COLOUR.
// Run alone in a child, so other tests' memory does not blur the count.
// ThreadSanitizer keeps shadow memory for every mapping, and the process's resident memory
// counts it: under it only the pixels are checked.
#ifdef __SANITIZE_THREAD__
constexpr bool RESIDENT_MEMORY_IS_THE_PROGRAMS = false;
#else
constexpr bool RESIDENT_MEMORY_IS_THE_PROGRAMS = true;
#endif

TEST(ImageMemory, HugeImagesTakeResidentMemoryOnlyForTheirWrittenRows) {
    ChildResult result = runInChild([] {
        Image* images[8];
        size_t before = residentBytes();
        const int32_t rows[] = {0, 1000, MAX_IMAGE_HEIGHT - 1};
        for (Image*& image : images) {
            image = createImage(MAX_IMAGE_WIDTH, MAX_IMAGE_HEIGHT);
            if (!image) std::exit(2);
            for (int32_t y : rows)
                imageRow(image, y)[y % MAX_IMAGE_WIDTH] = 0xFF000000u | uint32_t(y);
        }
        size_t written = 8 * 3 * size_t(MAX_IMAGE_WIDTH) * 4;
        if (RESIDENT_MEMORY_IS_THE_PROGRAMS && residentBytes() - before > written + (8u << 20))
            std::exit(3);
        for (Image* image : images)
            for (int32_t y : rows) {
                if (readPixel(image, y % MAX_IMAGE_WIDTH, y) != (0xFF000000u | uint32_t(y)))
                    std::exit(4);
                if (readPixel(image, 5, y + (y ? -1 : 1)) != TRANSPARENT_COLOUR) std::exit(5);
            }
    });
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
}

// Where the process's address space is too small to reserve a huge image in one piece, the
// image is still made and its rows come one by one: the picture is shown, not left out.
TEST(ImageMemory, AnImageLargerThanTheAddressSpaceLeftStillGetsItsRows) {
    ChildResult result = runInChild([] {
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0;
        statm >> pages;
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = pages * 4096 + (256u << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
        setImageMemoryBudget(0); // three quarters of the new limit
        Image* huge = createImage(MAX_IMAGE_WIDTH, MAX_IMAGE_HEIGHT);
        if (!huge) std::exit(3);
        for (int32_t y = 0; y < 300; ++y)
            imageRow(huge, y * 200)[7] = 0xFF00AA00u | uint32_t(y);
        for (int32_t y = 0; y < 300; ++y)
            if (readPixel(huge, 7, y * 200) != (0xFF00AA00u | uint32_t(y))) std::exit(4);
        if (readPixel(huge, 7, 1) != TRANSPARENT_COLOUR) std::exit(5);
        size_t held = imageMemoryInUse();
        freeImage(huge);
        if (held - imageMemoryInUse() != 300 * size_t(MAX_IMAGE_WIDTH) * 4 + MAX_IMAGE_HEIGHT * 8)
            std::exit(6);
    });
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
}

// A picture header that claims 8191 x 65535 pixels in a file of 54 bytes.
std::string headerOnly() {
    std::string file(54, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + size_t(k)] = char(v >> (8 * k));
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, 54), put32(10, 54), put32(14, 40), put32(18, 8191), put32(22, 65535);
    file[26] = 1, file[28] = 24;
    return file;
}

// The cel loader with eight such pictures: each costs its row table only; and with a budget
// too small for the last, that cel loses its image, with one line naming it.
TEST(ImageMemory, CelPicturesCostWhatTheirFilesHoldAndTheBudgetLeavesOneOut) {
    TempDir dir;
    for (int32_t k = 0; k < 8; ++k)
        writeFile(dir.file("huge" + std::to_string(k) + ".bmp"), headerOnly());
    ChildResult result = runInChild(
        [] {
            openPages(W, H, 2);
            static Scene scene;
            size_t before = imageMemoryInUse();
            for (int32_t k = 0; k < 7; ++k)
                loadCelImage(scene, k + 1, "huge" + std::to_string(k));
            size_t seven = imageMemoryInUse() - before;
            if (seven > 7 * size_t(65535) * 8) std::exit(3);
            for (int32_t k = 1; k <= 7; ++k)
                if (!celRecord(scene, k).image) std::exit(4);
            setImageMemoryBudget(imageMemoryInUse() + 1000);
            loadCelImage(scene, 8, "huge7");
            if (celRecord(scene, 8).image || celRecord(scene, 8).width != 8191) std::exit(5);
            // Never drawn, never hit.
            if (celAtPointer(scene, 0, 0) == 8) std::exit(6);
        },
        dir.path);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError,
              "dolvan: huge7.bmp: 8191x65535 picture left out: image memory is used up\n");
}

} // namespace
