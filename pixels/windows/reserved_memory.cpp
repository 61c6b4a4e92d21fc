// Reserved memory on Windows: address space reserved at once, committed stretch by stretch.
#include "pixels/reserved_memory.h"

#include <windows.h>

void* reserveMemory(size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
}

bool commitMemory(void* start, size_t bytes) {
    // Committed pages take physical memory only when first touched; committing a page twice
    // is harmless.
    return VirtualAlloc(start, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

void releaseMemory(void* start, size_t) {
    VirtualFree(start, 0, MEM_RELEASE);
}
