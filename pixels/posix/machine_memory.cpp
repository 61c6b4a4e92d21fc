// The machine's memory as the process may use it: physical pages and the process's limits.
#include "pixels/machine_memory.h"

#include <algorithm>
#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

size_t machineMemory() {
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    size_t most = pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : SIZE_MAX;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = std::min<size_t>(most, limit.rlim_cur);
    }
    return most;
}
