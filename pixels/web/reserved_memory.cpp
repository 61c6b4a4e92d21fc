// Reserved memory in a web page: the module's memory has no mapping calls, so nothing is
// reserved and the image memory takes rows from the heap, which costs no system call there.
#include "pixels/reserved_memory.h"

void* reserveMemory(size_t) {
    return nullptr;
}

bool commitMemory(void*, size_t) {
    return false;
}

void releaseMemory(void*, size_t) {}

void discardMemory(void*, size_t) {}
