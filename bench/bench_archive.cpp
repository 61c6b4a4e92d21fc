// Peak memory of opening hostile archives (a bomb, a total past the budget, many entries)
// and a plain scene, beside a reference contender: libarchive expanding every entry into
// memory with no limit, as a reader that trusts its archives would.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "tests/archive_maker.h"

namespace {

using archivemaker::Entry;

constexpr size_t BUDGET = 64u << 20;

// The archives, made once: their bytes stay in the parent, shared with each measuring child.
struct Inputs {
    std::string bomb;  // one entry of 1 GB of zeros, about 1 MB deflated
    std::string total; // 64 entries of 16 MB of zeros: 1 GB together
    std::string many;  // 65537 empty entries
    std::string plain; // a scene of 4 MB in 16 pictures
};

std::string zeros(size_t size) {
    return std::string(size, '\0');
}

const Inputs& inputs() {
    static Inputs made = [] {
        Inputs in;
        in.bomb = archivemaker::make({{"quondata.dk", "s"}, {"bomb.bmp", zeros(size_t(1) << 30)}});
        std::vector<Entry> total = {{"quondata.dk", "s"}};
        for (int k = 0; k < 64; ++k)
            total.push_back(Entry{"p" + std::to_string(k) + ".bmp", zeros(16u << 20)});
        in.total = archivemaker::make(total);
        std::vector<Entry> many = {{"quondata.dk", "s"}};
        for (int k = 0; k <= MAX_ARCHIVE_ENTRIES; ++k)
            many.push_back(Entry{"e/" + std::to_string(k), ""});
        in.many = archivemaker::make(many);
        std::vector<Entry> plain = {{"quondata.dk", "s"}};
        for (int k = 0; k < 16; ++k)
            plain.push_back(
                Entry{"p" + std::to_string(k) + ".bmp", std::string(256u << 10, char(k))});
        in.plain = archivemaker::make(plain);
        return in;
    }();
    return made;
}

// The peak resident memory of the running process, in kB (VmHWM).
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Our reader, within the budget.
void openOurs(const std::string& bytes) {
    HeldArchive ours{};
    openArchiveBytes(ours, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                     BUDGET);
    closeArchive(ours);
}

// The reference: every entry expanded into memory of its own, nothing refused.
void openTrusting(const std::string& bytes) {
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_open_memory(a, bytes.data(), bytes.size());
    std::vector<std::string> held;
    archive_entry* entry;
    char chunk[65536];
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        held.emplace_back();
        la_ssize_t got;
        while ((got = archive_read_data(a, chunk, sizeof chunk)) > 0)
            held.back().append(chunk, size_t(got));
    }
    archive_read_free(a);
    benchmark::DoNotOptimize(held.data());
}

// The growth of peak memory over the opening, measured in a child of its own: the peak is
// reset there (clear_refs 5) so that only what the opening adds counts.
long childPeakGrowthKb(void (*open)(const std::string&), const std::string& bytes) {
    int pipes[2];
    if (pipe(pipes) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        // Free memory the parent's heap keeps would be reused unseen: it goes back first.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        long before = peakKb();
        open(bytes);
        long growth = peakKb() - before;
        ssize_t written = write(pipes[1], &growth, sizeof growth);
        _exit(written == sizeof growth ? 0 : 1);
    }
    close(pipes[1]);
    long growth = -1;
    if (read(pipes[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipes[0]);
    waitpid(child, nullptr, 0);
    return growth;
}

void measure(benchmark::State& state, void (*open)(const std::string&),
             const std::string Inputs::*which) {
    const std::string& bytes = inputs().*which;
    long growth = 0;
    for (auto _ : state)
        growth = childPeakGrowthKb(open, bytes);
    state.counters["peak_growth_MB"] = double(growth) / 1024.0;
    state.counters["archive_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}

#define ARCHIVE_BENCH(name, which)                                                                 \
    void BM_Ours_##name(benchmark::State& s) {                                                     \
        measure(s, openOurs, &Inputs::which);                                                      \
    }                                                                                              \
    void BM_Reference_##name(benchmark::State& s) {                                                \
        measure(s, openTrusting, &Inputs::which);                                                  \
    }                                                                                              \
    BENCHMARK(BM_Ours_##name)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);       \
    BENCHMARK(BM_Reference_##name)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)

ARCHIVE_BENCH(Bomb, bomb);
ARCHIVE_BENCH(TotalPastBudget, total);
ARCHIVE_BENCH(ManyEntries, many);
ARCHIVE_BENCH(PlainScene, plain);

} // namespace

BENCHMARK_MAIN();
