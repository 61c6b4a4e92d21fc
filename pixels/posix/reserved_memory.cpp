// Reserved memory on POSIX: one anonymous mapping, backed page by page as it is written.
#include "pixels/reserved_memory.h"

#include <sys/mman.h>

void* reserveMemory(size_t bytes) {
    // No swap reserved for it: a header that claims a huge picture costs only what is written.
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

bool commitMemory(void*, size_t) {
    return true; // the first write of a page brings it
}

void releaseMemory(void* start, size_t bytes) {
    munmap(start, bytes);
}
