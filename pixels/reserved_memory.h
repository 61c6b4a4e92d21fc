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

void discardMemory(void* start, size_t bytes);
// Called by discardHeldPages: the whole pages inside the stretch (of any block of the
// process's own, a reservation or the heap's) go back to the system while the block stays
// the caller's; what they held is lost. Nothing is given back where the system has no call
// for it (the web page).
