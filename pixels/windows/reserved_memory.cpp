// Reserved memory on Windows: address space reserved at once, committed stretch by stretch.
#include "pixels/reserved_memory.h"

#include <cstdint>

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

void discardMemory(void* start, size_t bytes) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    auto page = uintptr_t(system.dwPageSize);
    uintptr_t from = (uintptr_t(start) + page - 1) / page * page;
    uintptr_t to = (uintptr_t(start) + bytes) / page * page;
    if (from >= to) return;
    // The pages' contents are no longer wanted (never written out), and unlocking pages that
    // were never locked takes them out of the working set at once.
    void* first = reinterpret_cast<void*>(from);
    if (VirtualAlloc(first, to - from, MEM_RESET, PAGE_READWRITE)) VirtualUnlock(first, to - from);
}
