// The machine's memory as the process may use it: the physical and the virtual memory, and
// the limit of a job the process runs in. Kept apart from the pixel code because the Windows
// header defines names it uses.
#include "pixels/machine_memory.h"

#include <algorithm>
#include <cstdint>
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max, not the macros
#endif
#include <windows.h>

namespace {

// The job's limit on this process's memory, or on all the job's processes together; SIZE_MAX
// outside a job or in one without a memory limit. A job that holds the process to less than
// the machine has ends it past that limit instead of refusing a picture.
size_t jobLimit() {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info{};
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &info, sizeof info,
                                   nullptr))
        return SIZE_MAX;
    DWORD flags = info.BasicLimitInformation.LimitFlags;
    size_t least = SIZE_MAX;
    if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) least = std::min(least, info.ProcessMemoryLimit);
    if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) least = std::min(least, info.JobMemoryLimit);
    return least;
}

} // namespace

size_t machineMemory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    size_t most = GlobalMemoryStatusEx(&status)
                      ? size_t(std::min<DWORDLONG>(status.ullTotalPhys, status.ullTotalVirtual))
                      : SIZE_MAX;
    return std::min(most, jobLimit());
}
