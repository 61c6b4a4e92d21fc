// How much memory the machine lets this process have, for the image memory budget.
#pragma once
#include <cstddef>

size_t machineMemory();
// Called once by the image memory, when it first needs its budget: the least of the physical
// memory, the memory limit of the process's control group (POSIX) or job (Windows), and the
// process's address space and data limits (SIZE_MAX when none is known).
