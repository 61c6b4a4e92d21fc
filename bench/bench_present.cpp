// A drag of the demo's skirt, frame after frame, drawn and presented through the SDL back end
// on SDL's dummy video driver: the CPU of a frame with its presenting, and what each present
// sent to the window against the pixels that changed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/demo_frames.h"
#include "platform/sdl/test_hooks/sdl_test_hooks.h"
#include "platform/window.h"

namespace {

Scene demo;

void openDemo() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    openWindow(640, 480, 2);
    loadDemo(demo);
}

// The skirt held and moved along the path bench/viewer_cpu.py drags it on, a step a frame;
// each run takes it where the run before left it.
void BM_PresentDemoDrag(benchmark::State& bench) {
    openDemo();
    static int32_t x = 320, y = 260;
    FrameState state{};
    frame(demo, state, x, y, 0);
    frame(demo, state, x, y, 1);
    int64_t frames = 0, presents = 0, sent = 0, changed = 0, compared = 0, boxes = 0;
    for (auto _ : bench) {
        int32_t before = sdlTestPresentCount();
        frames += 1;
        x = 280 + int32_t(frames % 80), y = 240 + int32_t(frames % 40);
        frame(demo, state, x, y, 1);
        if (sdlTestPresentCount() == before) continue;
        TestPresent p = sdlTestLastPresent();
        presents += 1, sent += p.sent, changed += p.changed, compared += p.compared;
        boxes += p.boxes;
    }
    frame(demo, state, x, y, 0);
    double n = double(presents ? presents : 1);
    bench.counters["sent_px"] = double(sent) / n;
    bench.counters["changed_px"] = double(changed) / n;
    bench.counters["compared_px"] = double(compared) / n;
    bench.counters["boxes"] = double(boxes) / n;
    bench.counters["sent_per_changed"] = changed ? double(sent) / double(changed) : 0;
}
BENCHMARK(BM_PresentDemoDrag)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
