// The floor of reading a scene from an archive: the archive file's bytes read into memory and
// every entry expanded once into one buffer with libarchive, no names looked at, nothing
// checked. Archives are named on the command line after the benchmark's own options:
//     build/bench/bench_archive_read --benchmark_repetitions=9 scene.zip scene.lzh ...
// bench/archive_startup.py runs it beside the viewer's first frame from the same archives.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry's bytes one after another in out (its size kept from one reading to the next, so
// only the first reading grows it); gives how many bytes, or -1 when the archive is damaged.
int64_t expandEvery(const std::string& bytes, std::vector<unsigned char>& out) {
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_support_format_lha(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_tar(a);
    archive_read_support_filter_gzip(a);
    int64_t total = 0;
    if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) total = -1;
    archive_entry* entry = nullptr;
    while (total >= 0 && archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        for (;;) {
            if (out.size() - size_t(total) < (1u << 16)) out.resize(out.size() * 2 + (1u << 20));
            la_ssize_t got = archive_read_data(a, out.data() + total, out.size() - size_t(total));
            if (got < 0) total = -1;
            if (got <= 0) break;
            total += got;
        }
    }
    archive_read_free(a);
    return total;
}

void BM_ReadEveryEntry(benchmark::State& state, const std::string& path) {
    std::vector<unsigned char> out;
    int64_t total = 0;
    for (auto _ : state) {
        std::string bytes = fileBytes(path); // as the viewer reads it: from the page cache
        total = expandEvery(bytes, out);
        if (total < 0) state.SkipWithError("the archive does not read");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MB"] = double(total) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * total);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [benchmark options] ARCHIVE...\n", argv[0]);
        return 2;
    }
    for (int k = 1; k < argc; ++k) {
        std::string path = argv[k];
        benchmark::RegisterBenchmark(("read/" + path.substr(path.rfind('/') + 1)).c_str(),
                                     BM_ReadEveryEntry, path)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
