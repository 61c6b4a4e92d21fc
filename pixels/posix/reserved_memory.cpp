// Reserved memory on POSIX: one anonymous mapping, its pages brought a stretch at a time.
#include "pixels/reserved_memory.h"

#include <cerrno>
#include <sys/mman.h>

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
