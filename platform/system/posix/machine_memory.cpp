// The machine's memory as the process may use it: the system's own query on each platform.
// Kept apart from the pixel code because the Windows header defines names it uses.
#include "platform/system/machine_memory.h"

#include <algorithm>
#include <cstdint>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max, not the macros
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

size_t machineMemory() {
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status)
               ? size_t(std::min<DWORDLONG>(status.ullTotalPhys, status.ullTotalVirtual))
               : SIZE_MAX;
#else
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    size_t most = pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : SIZE_MAX;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = std::min<size_t>(most, limit.rlim_cur);
    }
    return most;
#endif
}
