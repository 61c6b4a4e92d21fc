// Reserved memory on POSIX: one anonymous mapping, its pages brought a stretch at a time.
#include "pixels/reserved_memory.h"

#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void* reserveMemory(size_t bytes) {
    // No swap reserved for it: a header that claims a huge picture costs only what is written.
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

bool commitMemory(void* start, size_t bytes) {
    // The stretch's pages in one call rather than one fault each as its rows are written (a
    // tenth of start-up's CPU). Where the system has no such call (before Linux 5.14) the
    // first write of a page brings it; where it has no memory left, the rows are refused
    // rather than the process ended at their first write.
    return madvise(start, bytes, MADV_POPULATE_WRITE) == 0 || errno != ENOMEM;
}

void releaseMemory(void* start, size_t bytes) {
    munmap(start, bytes);
}

void discardMemory(void* start, size_t bytes) {
    auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t from = (uintptr_t(start) + page - 1) / page * page;
    uintptr_t to = (uintptr_t(start) + bytes) / page * page;
    // A private anonymous page dropped reads as zero afterwards, and costs nothing until then.
    if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}
