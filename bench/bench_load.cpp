// Reading a 640 x 480 24-bit picture: our reader, alone and through the cel loader, against
// SDL_LoadBMP, in the same run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/sdl_load.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/pages.h"
#include "pixels/status.h"
#include "scene/cel_image.h"
#include "scene/load_picture.h"

namespace {

constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;

// A picture with every byte varying, written once to a temporary file.
const std::string& picturePath() {
    static std::string path;
    if (!path.empty()) return path;
    char name[] = "/tmp/dolvan-bench-XXXXXX.bmp";
    int fd = mkstemps(name, 4);
    if (fd < 0) std::abort();
    close(fd);
    path = name;
    std::string file(54, '\0');
    int32_t stride = WIDTH * 3, size = 54 + stride * HEIGHT;
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + size_t(k)] = char(v >> (8 * k));
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, uint32_t(size)), put32(10, 54), put32(14, 40), put32(18, WIDTH), put32(22, HEIGHT);
    file[26] = 1, file[28] = 24;
    for (int32_t i = 0; i < stride * HEIGHT; ++i)
        file += char((i * 7 + i / stride * 13) & 0xFF);
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    std::atexit([] { std::remove(picturePath().c_str()); });
    return path;
}

bool samePixels(const std::vector<uint32_t>& sdl, Image* ours) {
    for (int32_t y = 0; y < HEIGHT; ++y)
        for (int32_t x = 0; x < WIDTH; ++x)
            if (sdl[size_t(y) * WIDTH + x] != readPixel(ours, x, y)) return false;
    return true;
}

// Both readers must give the same pixels, or the timing compares different work.
void checkSamePixels() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    if (!pagesOpen()) openPages(WIDTH, HEIGHT, 2);
    Image* ours = createImage(WIDTH, HEIGHT);
    std::vector<uint32_t> sdl(size_t(WIDTH) * HEIGHT);
    if (loadPicture(picturePath().c_str(), ours) != STATUS_OK ||
        !sdlDecodeBmp(picturePath().c_str(), sdl.data(), WIDTH, HEIGHT) || !samePixels(sdl, ours)) {
        std::fprintf(stderr, "our reader and SDL_LoadBMP disagree\n");
        std::abort();
    }
    freeImage(ours);
}

// loadPicture into an image made beforehand, as cel loading calls it.
void BM_LoadPicture(benchmark::State& state) {
    checkSamePixels();
    Image* image = createImage(WIDTH, HEIGHT);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(picturePath().c_str(), image));
    freeImage(image);
}
BENCHMARK(BM_LoadPicture)->Unit(benchmark::kMicrosecond);

// The image made and given back each time too: SDL_LoadBMP allocates its surface likewise.
void BM_CreateAndLoadPicture(benchmark::State& state) {
    checkSamePixels();
    for (auto _ : state) {
        Image* image = createImage(WIDTH, HEIGHT);
        benchmark::DoNotOptimize(loadPicture(picturePath().c_str(), image));
        freeImage(image);
    }
}
BENCHMARK(BM_CreateAndLoadPicture)->Unit(benchmark::kMicrosecond);

// The cel loader's whole path for one picture: the existence test, the sizes, the image,
// and the reading handed to the decode pool and waited for, as the checker and tests use it.
void BM_LoadCelImage(benchmark::State& state) {
    checkSamePixels();
    static Scene scene;
    std::string path = picturePath();
    std::string base = path.substr(0, path.size() - 4); // without ".bmp"
    for (auto _ : state) {
        loadCelImage(scene, 1, base);
        freeImage(celRecord(scene, 1).image);
    }
}
BENCHMARK(BM_LoadCelImage)->Unit(benchmark::kMicrosecond);

void BM_SdlLoadBmp(benchmark::State& state) {
    checkSamePixels();
    for (auto _ : state)
        benchmark::DoNotOptimize(sdlLoadAndFree(picturePath().c_str()));
}
BENCHMARK(BM_SdlLoadBmp)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
