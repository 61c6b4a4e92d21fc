// The opaque runs found eight pixels at a time, held to a plain walk that tests every pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "pixels/pixel_runs.h"

namespace {

// Compares findOpaqueRuns with a reference that tests one pixel at a time. Rows come from named
// shapes, from a list with mixed top bytes or from a seeded generator; the finder and the
// reference both read the same row, and expectSameRuns compares their lists. The last test does
// the same for a whole image, where prepareImage fills a table of runs that is read back row by
// row. The fixed seeds make a failing random row come back on the next run.
constexpr uint32_t KEYED = 0xFFFF00FFu;
constexpr uint32_t INK = 0xFF123456u;

// The runs as a walk over single pixels finds them.
std::vector<OpaqueSpan> runsPixelByPixel(const std::vector<uint32_t>& row) {
    std::vector<OpaqueSpan> runs;
    for (size_t x = 0; x < row.size();) {
        if (!opaquePixel(row[x])) {
            ++x;
            continue;
        }
        size_t start = x;
        while (x < row.size() && opaquePixel(row[x]))
            ++x;
        // The casts lose nothing here, as the widest row in these tests has 8191 pixels.
        runs.push_back(OpaqueSpan{uint16_t(start), uint16_t(x - start)});
    }
    return runs;
}

std::vector<OpaqueSpan> runsFound(const std::vector<uint32_t>& row) {
    // The finder writes into memory its caller provides, so the buffer is sized for the most runs
    // a row can have, plus one element, and then cut to the count returned.
    std::vector<OpaqueSpan> runs(size_t(mostRunsInRow(int32_t(row.size()))) + 1);
    runs.resize(size_t(findOpaqueRuns(row.data(), int32_t(row.size()), runs.data())));
    return runs;
}

void expectSameRuns(const std::vector<OpaqueSpan>& found, const std::vector<OpaqueSpan>& walked,
                    const std::string& what) {
    // A differing count leaves this function at once, so the loop can't index past the shorter
    // list; the caller goes on with its next row.
    ASSERT_EQ(found.size(), walked.size()) << what;
    for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].start, walked[k].start) << what << ", run " << k;
        EXPECT_EQ(found[k].length, walked[k].length) << what << ", run " << k;
    }
}

struct RowCase {
    const char* name;
    int32_t width;
    std::function<bool(int32_t)> opaqueAt;
};

std::vector<uint32_t> rowOf(const RowCase& c) {
    std::vector<uint32_t> row(size_t(c.width));
    for (int32_t x = 0; x < c.width; ++x)
        row[size_t(x)] = c.opaqueAt(x) ? INK : KEYED;
    return row;
}

} // namespace

TEST(OpaqueRuns, EveryRowShapeGivesTheRunsOfAPlainWalk) {
    // Builds a predicate from half-open ranges: {5, 19} makes pixels 5 to 18 opaque, a run of
    // start 5 and length 14. Ranges that touch make one run, so {16, 24} and {24, 25} give start
    // 16 and length 9.
    auto inside = [](std::initializer_list<std::pair<int32_t, int32_t>> runs) {
        // The ranges are copied into a vector because the array behind an initializer_list is gone
        // by the time the predicate is called.
        std::vector<std::pair<int32_t, int32_t>> held(runs);
        return [held](int32_t x) {
            for (auto [a, b] : held)
                if (x >= a && x < b) return true;
            return false;
        };
    };
    // clang-format off
    const RowCase cases[] = {
        {"all transparent, 8191", 8191, [](int32_t) { return false; }},
        {"all opaque, 8191", 8191, [](int32_t) { return true; }},
        {"all opaque, 64", 64, [](int32_t) { return true; }},
        {"all transparent, 64", 64, [](int32_t) { return false; }},
        {"alternating from opaque, 8191", 8191, [](int32_t x) { return x % 2 == 0; }},
        {"alternating from transparent, 8190", 8190, [](int32_t x) { return x % 2 == 1; }},
        {"runs crossing the blocks", 61, inside({{5, 19}, {23, 24}, {31, 40}, {47, 61}})},
        {"runs on the blocks' edges", 48, inside({{0, 8}, {16, 24}, {24, 25}, {40, 48}})},
        {"one pixel at each block's end", 40, [](int32_t x) { return x % 8 == 7; }},
        {"one pixel at each block's start", 41, [](int32_t x) { return x % 8 == 0; }},
        {"a run ending in the last pixel, 13", 13, inside({{9, 13}})},
        {"a run in the tail only, 17", 17, inside({{16, 17}})},
        {"the last pixel alone, 9", 9, inside({{8, 9}})},
        {"width 1, opaque", 1, [](int32_t) { return true; }},
        {"width 1, transparent", 1, [](int32_t) { return false; }},
        {"width 7, opaque", 7, [](int32_t) { return true; }},
        {"width 8, opaque but the first", 8, [](int32_t x) { return x > 0; }},
    };
    // clang-format on
    for (const RowCase& c : cases) {
        std::vector<uint32_t> row = rowOf(c);
        expectSameRuns(runsFound(row), runsPixelByPixel(row), c.name);
    }
}

TEST(OpaqueRuns, OnlyTheLow24BitsDecideAndRandomRowsAgree) {
    // The top byte never makes a pixel transparent or opaque; a near magenta is opaque.
    std::vector<uint32_t> keyed = {0x00FF00FFu, 0xFEFF00FFu, 0xFFFF00FEu, 0x7FFF00FFu,
                                   0xFFFE00FFu, 0x00FF00FFu, 0x01FF01FFu, 0xFFFF00FFu,
                                   0x00000000u, 0xFFFF00FFu, 0x00FF00FFu};
    // Single-pixel runs are due at 2, 4, 6 and 8. The row has 11 pixels, so the last of them lies
    // past the first block of eight.
    expectSameRuns(runsFound(keyed), runsPixelByPixel(keyed), "top bytes");
    std::mt19937 random(7);
    for (int32_t trial = 0; trial < 200; ++trial) {
        int32_t width = 1 + int32_t(random() % 300);
        // Runs of random lengths, short and long, so that blocks of every kind occur.
        std::vector<uint32_t> row;
        bool opaque = random() % 2;
        while (int32_t(row.size()) < width) {
            // The length is 1 to 3 or 1 to 40, with even chances for the two ranges.
            size_t length = 1 + random() % (random() % 2 ? 3 : 40);
            // The mask clears the green byte and the lowest blue bit, so an opaque run can come
            // close to magenta but not equal it: 0x12FF34FF becomes 0x12FF00FE.
            row.insert(row.end(), length, opaque ? uint32_t(random()) & 0xFFFF00FEu : KEYED);
            opaque = !opaque;
        }
        // The last run may overshoot the width and is cut here.
        row.resize(size_t(width));
        expectSameRuns(runsFound(row), runsPixelByPixel(row),
                       "random row " + std::to_string(trial));
    }
}

TEST(OpaqueRuns, AnImagesRunsAreEachRowsWithRowsNeverWrittenLeftOut) {
    // Many runs a row, so that the table outgrows its first size; some rows never written.
    Image* image = createImage(101, 300);
    ASSERT_NE(image, nullptr);
    std::mt19937 random(3);
    std::vector<std::vector<OpaqueSpan>> expected(300);
    int64_t pixels = 0;
    for (int32_t y = 0; y < 300; ++y) {
        // Skipped before imageRow is called, so the row stays unwritten and its expected list
        // stays empty.
        if (y % 7 == 3) continue;
        uint32_t* row = imageRow(image, y);
        for (int32_t x = 0; x < 101; ++x)
            row[x] = random() % 3 ? INK : KEYED;
        expected[size_t(y)] = runsPixelByPixel(std::vector<uint32_t>(row, row + 101));
        for (const OpaqueSpan& run : expected[size_t(y)])
            pixels += run.length;
    }
    // Has to follow the writes, since the runs are taken from the pixels as they are now.
    prepareImage(image);
    ASSERT_NE(image->firstSpan, nullptr);
    EXPECT_EQ(image->opaquePixels, pixels);
    for (int32_t y = 0; y < 300; ++y) {
        // Row y owns the spans from firstSpan[y] up to, but not including, firstSpan[y + 1]. The
        // table therefore needs one entry more than there are rows: row 299 reads entry 300.
        std::vector<OpaqueSpan> held(image->spans + image->firstSpan[y],
                                     image->spans + image->firstSpan[y + 1]);
        expectSameRuns(held, expected[size_t(y)], "row " + std::to_string(y));
    }
    freeImage(image);
}
