// Address space reserved in one piece, given memory by the system only where it is written.
#pragma once
#include <cstddef>

void* reserveMemory(size_t bytes);
// Called by the image memory for each new image: bytes of address space that read as zero
// and cost memory only once written (after commitMemory), or null where the system cannot
// reserve them (no such call, or the process's limits): the caller then takes rows from the
// heap one by one.

bool commitMemory(void* start, size_t bytes);
// Called by the image memory before it first writes a stretch of a reservation: false when
// the system gives no memory for it. POSIX brings the stretch's pages in one call (fewer
// faults), Windows commits them; the web page reserves nothing.

void releaseMemory(void* start, size_t bytes);
// Called when an image is freed: the whole reservation, as reserveMemory gave it.
