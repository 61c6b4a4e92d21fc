// The machine's memory as the process may use it: physical pages, the control group's limit
// and the process's limits.
#include "pixels/machine_memory.h"

#include <algorithm>
#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

#include "pixels/posix/control_group.h"

size_t machineMemory() {
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    size_t most = pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : SIZE_MAX;
    // A container or a desktop's slice may hold the process to far less than the machine
    // has; past that limit the system ends the process instead of refusing a picture.
    most = std::min(most, controlGroupLimit("/proc/self/cgroup", "/sys/fs/cgroup"));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            most = std::min<size_t>(most, limit.rlim_cur);
    }
    return most;
}
