// Reading scene files: track names in another case than their files, and one very long line.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "music/playlist.h"
#include "scene/cel_image.h"
#include "scene/scene_file.h"

namespace {

constexpr int32_t FOLDER_ENTRIES = 2000;
constexpr int32_t TRACK_LINES = 100000;
constexpr size_t LONG_LINE_BYTES = size_t(50) << 20;

void noCel(Scene&, int32_t, const std::string&) {}

// A scratch folder for the run, removed at the end.
const std::string& scratch() {
    static std::string path;
    if (!path.empty()) return path;
    char name[] = "/tmp/dolvan-bench-scene-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    path = name;
    std::atexit([] {
        std::string command = "rm -rf '" + scratch() + "'";
        if (std::system(command.c_str()) != 0) std::fputs("scratch folder left\n", stderr);
    });
    return path;
}

void writeText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A 1 x 1 picture a.bmp in folder, for the one cel of the scenes.
void tinyPicture(const std::string& folder) {
    std::string bmp(58, '\0');
    const unsigned char header[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                    0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
    bmp.replace(0, sizeof header, reinterpret_cast<const char*>(header), sizeof header);
    writeText(folder + "/a.bmp", bmp);
}

const std::string CEL_LINE = std::string(88, ' ') + "a";

// Everything up to the track lines: no prefixes, one cel, one set, no offsets.
std::string sceneHead() {
    return "\n" + CEL_LINE + "\nEND\n\n1\n0\n0\n";
}

// A folder of 2000 tracks, and scenes that name each of them 50 times: spelt as the files
// are, and with the folder and the names in capitals.
std::string tracksScene(bool exactCase) {
    std::string folder = scratch() + (exactCase ? "/exact" : "/other");
    static bool made[2];
    if (!made[exactCase]) {
        made[exactCase] = true;
        if (mkdir(folder.c_str(), 0755) != 0 || mkdir((folder + "/music").c_str(), 0755) != 0)
            std::abort();
        char name[64];
        for (int32_t k = 0; k < FOLDER_ENTRIES; ++k) {
            std::snprintf(name, sizeof name, "/music/t%04d.mp3", k);
            writeText(folder + name, "ID3");
        }
        tinyPicture(folder);
        std::string scene = sceneHead();
        for (int32_t n = 0; n < TRACK_LINES; ++n) {
            std::snprintf(name, sizeof name, exactCase ? "music/t%04d.mp3\n" : "MUSIC/T%04d.mp3\n",
                          n % FOLDER_ENTRIES);
            scene += name;
        }
        writeText(folder + "/quondata.dk", scene);
    }
    return folder;
}

void loadIn(const std::string& folder, const SceneReceivers& receivers) {
    static Scene scene;
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(folder.c_str()) != 0) std::abort();
    loadScene(scene, receivers);
    if (chdir(here) != 0) std::abort();
}

// Start-up with 100 000 track lines in a folder of 2000 entries (no audio: the media layer
// does nothing, so what is left is reading and finding the names).
void BM_StartUpTracks(benchmark::State& bench) {
    std::string folder = tracksScene(bench.range(0) != 0);
    for (auto _ : bench)
        loadIn(folder, SceneReceivers{noCel, openTrack});
}
BENCHMARK(BM_StartUpTracks)->ArgName("exactCase")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A scene with one line of 50 MB: 0 a line that is skipped, 1 the picture prefix, 2 a cel's
// picture name, 3 a track line (the three names name no file, so the program stops there, as
// it does for them). Each run is a fresh child; peakMB is how much its peak memory grew,
// copies that growth over the line's size.
void BM_LongLinePeakMemory(benchmark::State& bench) {
    std::string folder = scratch() + "/long" + std::to_string(bench.range(0));
    std::string line(LONG_LINE_BYTES, 'x');
    std::string scene;
    switch (bench.range(0)) {
    case 0:
        scene = sceneHead() + line + "\n";
        break;
    case 1:
        scene = line + "\n" + CEL_LINE + "\nEND\n";
        break;
    case 2:
        scene = "\n" + std::string(88, ' ') + line + "\nEND\n";
        break;
    default:
        scene = sceneHead() + line + ".mp3\n";
        break;
    }
    if (mkdir(folder.c_str(), 0755) != 0) std::abort();
    tinyPicture(folder);
    writeText(folder + "/quondata.dk", scene);
    std::string().swap(line);
    std::string().swap(scene);
    double peakMB = 0;
    for (auto _ : bench) {
        int channel[2];
        if (pipe(channel) != 0) std::abort();
        pid_t child = fork();
        if (child == 0) {
            // The child's peak before it loads, sent at once: a name that is not found ends
            // the program at once, with no handler run, and its end is seen by wait4.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            long before = usage.ru_maxrss;
            if (write(channel[1], &before, sizeof before) != sizeof before) _exit(3);
            if (!std::freopen("/dev/null", "w", stderr)) _exit(2);
            loadIn(folder, SceneReceivers{loadCelImage, openTrack});
            _exit(0); // the handlers the child shares with the benchmark are not its own
        }
        close(channel[1]);
        long beforeKB = 0;
        if (read(channel[0], &beforeKB, sizeof beforeKB) != sizeof beforeKB) beforeKB = -1;
        close(channel[0]);
        rusage usage{};
        wait4(child, nullptr, 0, &usage);
        long grownKB = beforeKB < 0 ? -1 : usage.ru_maxrss - beforeKB;
        peakMB = double(grownKB) / 1024.0;
    }
    bench.counters["peakMB"] = peakMB;
    bench.counters["copies"] = peakMB / double(LONG_LINE_BYTES >> 20);
}
BENCHMARK(BM_LongLinePeakMemory)
    ->ArgName("line")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
