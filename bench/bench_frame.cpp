// One whole frame's work (placement, clear, draw, hit test, dragStep) on in-memory pages;
// an unchanged frame is not drawn again, so resting and moving frames are measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <unistd.h>

#include "music/playlist.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "scene/cel_image.h"
#include "scene/scene_file.h"
#include "stage/drag.h"
#include "stage/frame.h"

#include "bench/demo_frames.h"

namespace {

Scene demo;
Scene heavy;

// 256 full-window cels, each with diagonal magenta stripes, spread over the window.
void buildHeavy() {
    static bool built = false;
    if (built) return;
    built = true;
    heavy.celCount = MAX_CELS;
    heavy.setCount = 1;
    for (int32_t i = 1; i <= MAX_CELS; ++i) {
        posX(heavy, i, 0) = homeX(heavy, i, 0) = (i * 37) % 200 - 100;
        posY(heavy, i, 0) = homeY(heavy, i, 0) = (i * 53) % 160 - 80;
        group(heavy, i) = i % 8;
        fix(heavy, i) = i % 5 == 0 ? 2 : 0;
        CelRecord& r = celRecord(heavy, i);
        r.width = 640;
        r.height = 480;
        r.image = createImage(640, 480);
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                if ((x + y + i) % 64 >= 16)
                    imageRow(r.image, y)[x] = 0xFF000000u | uint32_t(i * 0x010203);
    }
}

void openOnce() {
    if (!pagesOpen()) openPages(640, 480, 2);
}

// Pointer resting over the figure's shirt, button up: the grab pass every frame.
void BM_FrameDemoResting(benchmark::State& bench) {
    openOnce();
    loadDemo(demo);
    FrameState state{};
    frame(demo, state, 320, 180, 0);
    for (auto _ : bench)
        frame(demo, state, 320, 180, 0);
}
BENCHMARK(BM_FrameDemoResting);

// A free group dragged back and forth without pause: the drag pass every frame.
void BM_FrameDemoDragging(benchmark::State& bench) {
    openOnce();
    loadDemo(demo);
    FrameState state{};
    frame(demo, state, 320, 260, 0); // rest on the skirt, then hold the button down
    int32_t k = 0;
    for (auto _ : bench) {
        frame(demo, state, 300 + (k % 40), 260, 1);
        ++k;
    }
}
BENCHMARK(BM_FrameDemoDragging);

// 256 full-window cels at rest: both pages soon hold the same drawing.
void BM_Frame256FullWindowCels(benchmark::State& bench) {
    openOnce();
    buildHeavy();
    FrameState state{};
    frame(heavy, state, 320, 240, 0); // the first draw of an image prepares it; not measured
    for (auto _ : bench)
        frame(heavy, state, 320, 240, 0);
}
BENCHMARK(BM_Frame256FullWindowCels)->Unit(benchmark::kMillisecond);

// The same frame drawn every time, as if a cel moved in each: writing the page directly
// afterwards makes its content unknown, so the next frame's drawing cannot be skipped.
void BM_Frame256FullWindowCelsDrawn(benchmark::State& bench) {
    openOnce();
    buildHeavy();
    FrameState state{};
    frame(heavy, state, 320, 240, 0);
    for (auto _ : bench) {
        frame(heavy, state, 320, 240, 0);
        benchmark::DoNotOptimize(pagePixels(workPage()));
    }
}
BENCHMARK(BM_Frame256FullWindowCelsDrawn)->Unit(benchmark::kMillisecond);

// A group of 256 fixed cels held still with the button down, in a scene of 100 000 tracks of
// which none plays: each frame asks whether a track plays once for every fixed cel.
void BM_FrameHeldFixedGroupManyTracks(benchmark::State& bench) {
    openOnce();
    static Scene held;
    static bool built = false;
    if (!built) {
        built = true;
        std::string track = std::string(DOLVAN_SOURCE_DIR) + "/demo/music/waltz.mp3";
        for (int32_t n = trackCount() + 1; n <= 100000; ++n)
            openTrack(n, track);
        held.celCount = MAX_CELS;
        held.setCount = 1;
        for (int32_t i = 1; i <= MAX_CELS; ++i) {
            posX(held, i, 0) = homeX(held, i, 0) = 300;
            posY(held, i, 0) = homeY(held, i, 0) = 200;
            group(held, i) = 1;
            fix(held, i) = 5;
            CelRecord& r = celRecord(held, i);
            r.width = r.height = 8;
            r.image = createImage(8, 8);
            for (int32_t y = 0; y < 8; ++y)
                std::fill_n(imageRow(r.image, y), 8, 0xFF0000FFu);
        }
    }
    FrameState state{};
    frame(held, state, 304, 204, 0); // the grab pass finds the group under the pointer
    frame(held, state, 304, 204, 1); // the press: its first frame may start a track
    for (auto _ : bench)
        frame(held, state, 304, 204, 1);
}
BENCHMARK(BM_FrameHeldFixedGroupManyTracks)->Unit(benchmark::kMicrosecond);

// Reference in the same run: the clear alone, done at once on the visible page.
void BM_ClearOnly(benchmark::State& bench) {
    openOnce();
    selectPages(0, 0);
    for (auto _ : bench)
        fillBox(0.0, 0.0, 639.0, 479.0, BACKGROUND_COLOUR);
}
BENCHMARK(BM_ClearOnly);

} // namespace

BENCHMARK_MAIN();
