// The memory limit of the control group this process runs in (cgroup v2 and v1).
#pragma once
#include <cstddef>

size_t controlGroupLimit(const char* ownGroups, const char* groupRoot);
// Called by machineMemory with "/proc/self/cgroup" and "/sys/fs/cgroup", and by tests with a
// made-up tree: the least memory limit of the process's group and every group above it, as
// v2's memory.max (a line "0::PATH" of ownGroups, under groupRoot) and v1's
// memory.limit_in_bytes (a line "N:memory:PATH", under groupRoot/memory); SIZE_MAX when no
// group sets one ("max", no such file, no such line, or no ownGroups at all).
