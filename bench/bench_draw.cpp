// Page clear plus the transparent draw of every cel, against SDL's colour-key blit (plain and
// run-length encoded), on the same images and positions; prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/sdl_blit.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"

namespace {

constexpr int32_t PAGE_W = 640, PAGE_H = 480;
constexpr uint32_t GREEN = 0xFF00FF00u;

struct Workload {
    const char* name;
    std::vector<Image*> cels;
    std::vector<int32_t> xs, ys;
    double opaqueShare;
};

bool insideEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// A standing figure: head, torso, two arms apart from the body and two legs apart from each
// other, so rows hold one to four opaque runs; the scale sets the share of opaque pixels.
bool figure(double u, double v, double scale) {
    u = (u - 0.5) / scale + 0.5;
    v = (v - 0.5) / scale + 0.5;
    return insideEllipse(u, v, 0.5, 0.1, 0.09, 0.09) ||  // head
           insideEllipse(u, v, 0.5, 0.4, 0.2, 0.22) ||   // torso
           insideEllipse(u, v, 0.2, 0.42, 0.07, 0.24) || // arms
           insideEllipse(u, v, 0.8, 0.42, 0.07, 0.24) ||
           (u > 0.34 && u < 0.48 && v > 0.55 && v < 0.99) || // legs
           (u > 0.52 && u < 0.66 && v > 0.55 && v < 0.99);
}

// An image with the figure in colours that vary along each row (never magenta), and its
// share of opaque pixels.
Image* figureImage(int32_t w, int32_t h, double scale, std::mt19937& random, double& share) {
    Image* image = createImage(w, h);
    int64_t opaque = 0;
    uint32_t base = random() & 0x00FFFFFFu;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (!figure((x + 0.5) / w, (y + 0.5) / h, scale)) continue;
            uint32_t colour = 0xFF000000u | ((base + uint32_t(x * 3 + y * 5)) & 0x00FFFFFFu);
            if ((colour & 0x00FFFFFFu) == 0x00FF00FFu) colour ^= 1;
            imageRow(image, y)[x] = colour;
            ++opaque;
        }
    share = double(opaque) / (double(w) * h);
    return image;
}

// The scale that gives about the wanted share of opaque pixels, found on a small grid.
double scaleFor(double wanted) {
    double low = 0.2, high = 2.0;
    for (int32_t step = 0; step < 30; ++step) {
        double mid = (low + high) / 2, inside = 0;
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x)
                inside += figure((x + 0.5) / 100, (y + 0.5) / 100, mid);
        (inside / 10000 < wanted ? low : high) = mid;
    }
    return (low + high) / 2;
}

// (a) 256 full-page cels at about 50 % magenta, many partly off the page.
Workload fullPageCels() {
    Workload w{"a_256_full_page", {}, {}, {}, 0};
    std::mt19937 random(1);
    double scale = scaleFor(0.5), total = 0;
    for (int32_t i = 0; i < 256; ++i) {
        double share;
        w.cels.push_back(figureImage(PAGE_W, PAGE_H, scale, random, share));
        total += share;
        w.xs.push_back(int32_t(random() % 401) - 200);
        w.ys.push_back(int32_t(random() % 301) - 150);
    }
    w.opaqueShare = total / 256;
    return w;
}

// (b) a typical scene: 40 cels from 60 x 60 to 300 x 400 at 30 to 70 % magenta.
Workload typicalScene() {
    Workload w{"b_40_scene_cels", {}, {}, {}, 0};
    std::mt19937 random(2);
    double total = 0;
    for (int32_t i = 0; i < 40; ++i) {
        int32_t cw = 60 + int32_t(random() % 241), ch = 60 + int32_t(random() % 341);
        double share, wanted = 0.3 + 0.4 * double(random() % 1001) / 1000;
        w.cels.push_back(figureImage(cw, ch, scaleFor(wanted), random, share));
        total += share;
        w.xs.push_back(int32_t(random() % (PAGE_W + 100)) - cw / 2);
        w.ys.push_back(int32_t(random() % (PAGE_H + 60)) - ch / 3);
    }
    w.opaqueShare = total / 40;
    return w;
}

// As the frame loop draws: on page 1 while page 0 is shown, so the vector path holds the
// drawing back and composes it when the page is taken; taking it with pagePixels makes its
// content unknown, so the next frame is drawn again rather than found equal. The portable
// path is the reference, every draw done at once.
const uint32_t* ourFrame(const Workload& w) {
    selectPages(1, 0);
    fillBox(0, 0, PAGE_W - 1, PAGE_H - 1, GREEN);
    for (size_t i = w.cels.size(); i-- > 0;)
        drawTransparent(w.xs[i], w.ys[i], w.cels[i]);
    return pagePixels(1);
}

// Every contender must leave the same page; the benchmark stops otherwise.
bool samePages(const Workload& w) {
    setDrawPath(DRAW_PORTABLE);
    const uint32_t* reference = ourFrame(w);
    std::vector<uint32_t> portable(reference, reference + PAGE_W * PAGE_H);
    setDrawPath(DRAW_VECTOR);
    const uint32_t* ours = ourFrame(w);
    bool same = std::memcmp(ours, portable.data(), portable.size() * 4) == 0;
    for (int32_t slot = 0; slot < 2; ++slot) {
        sdlBlitFrame(slot, w.xs.data(), w.ys.data(), GREEN);
        same = same && std::memcmp(ours, sdlBlitPage(slot), portable.size() * 4) == 0;
    }
    return same;
}

std::map<std::string, double> timeOf;

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                timeOf[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median") // with --benchmark_repetitions
                timeOf[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    openPages(PAGE_W, PAGE_H, 2);
    static Workload workloads[] = {fullPageCels(), typicalScene()};
    for (Workload& w : workloads) {
        std::printf("%s: %zu cels, %.1f %% opaque\n", w.name, w.cels.size(), 100 * w.opaqueShare);
        // Slot 0 plain, slot 1 run-length; the first blit of each encodes or maps the images.
        if (sdlBlitPrepare(0, w.cels.data(), int32_t(w.cels.size()), PAGE_W, PAGE_H, false) != 0 ||
            sdlBlitPrepare(1, w.cels.data(), int32_t(w.cels.size()), PAGE_W, PAGE_H, true) != 0) {
            std::fprintf(stderr, "SDL surfaces could not be made\n");
            return 1;
        }
        if (!samePages(w)) {
            std::fprintf(stderr, "%s: the contenders' pages differ\n", w.name);
            return 1;
        }
        sdlBlitRelease(0);
        sdlBlitRelease(1);
    }
    // Each benchmark prepares its own SDL surfaces in its slot, outside the timing.
    for (Workload& w : workloads) {
        std::string n = w.name;
        benchmark::RegisterBenchmark((n + "/ours_vector").c_str(), [&w](benchmark::State& s) {
            setDrawPath(DRAW_VECTOR);
            for (auto _ : s)
                benchmark::DoNotOptimize(ourFrame(w));
        })->Unit(benchmark::kMicrosecond);
        // The two ways of composing a band, each alone: how well the cost estimate chooses.
        for (ComposeChoice choice : {COMPOSE_PAINT, COMPOSE_COVER})
            benchmark::RegisterBenchmark(
                (n + (choice == COMPOSE_PAINT ? "/ours_all_painted" : "/ours_all_covered")).c_str(),
                [&w, choice](benchmark::State& s) {
                    setDrawPath(DRAW_VECTOR);
                    setComposeChoice(choice);
                    for (auto _ : s)
                        benchmark::DoNotOptimize(ourFrame(w));
                    setComposeChoice(COMPOSE_BY_COST);
                })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((n + "/ours_portable").c_str(), [&w](benchmark::State& s) {
            setDrawPath(DRAW_PORTABLE);
            for (auto _ : s)
                benchmark::DoNotOptimize(ourFrame(w));
        })->Unit(benchmark::kMicrosecond);
        for (int32_t slot = 0; slot < 2; ++slot) {
            benchmark::RegisterBenchmark(
                (n + (slot ? "/sdl_rle" : "/sdl_plain")).c_str(),
                [&w, slot](benchmark::State& s) {
                    sdlBlitPrepare(slot, w.cels.data(), int32_t(w.cels.size()), PAGE_W, PAGE_H,
                                   slot == 1);
                    sdlBlitFrame(slot, w.xs.data(), w.ys.data(), GREEN);
                    for (auto _ : s)
                        sdlBlitFrame(slot, w.xs.data(), w.ys.data(), GREEN);
                    sdlBlitRelease(slot);
                })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (Workload& w : workloads) {
        std::string n = w.name;
        double rle = timeOf[n + "/sdl_rle"], plain = timeOf[n + "/sdl_plain"];
        if (rle <= 0) continue;
        std::printf("%s: ours/sdl_rle %.2f (all painted %.2f, all covered %.2f), "
                    "ours_portable/sdl_rle %.2f, sdl_plain/sdl_rle %.2f\n",
                    w.name, timeOf[n + "/ours_vector"] / rle, timeOf[n + "/ours_all_painted"] / rle,
                    timeOf[n + "/ours_all_covered"] / rle, timeOf[n + "/ours_portable"] / rle,
                    plain / rle);
    }
    benchmark::Shutdown();
    return 0;
}
