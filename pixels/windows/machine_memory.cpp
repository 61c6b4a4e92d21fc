// The machine's memory as the process may use it: the physical and the virtual memory.
// Kept apart from the pixel code because the Windows header defines names it uses.
#include "pixels/machine_memory.h"

#include <algorithm>
#include <cstdint>
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max, not the macros
#endif
#include <windows.h>

size_t machineMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status)
               ? size_t(std::min<DWORDLONG>(status.ullTotalPhys, status.ullTotalVirtual))
               : SIZE_MAX;
}
