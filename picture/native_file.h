// The few file calls whose form differs between POSIX systems and Windows.
#pragma once
#include <cstdint>
#include <cstdio>

int openForReading(const char* path);
// Called by fileExists: a descriptor open for reading, or -1. Never waits: a pipe or a
// device opens at once (and is then refused by regularFileSize).
void closeDescriptor(int descriptor);
// Called by fileExists after regularFileSize.

int64_t regularFileSize(int descriptor);
// Called by fileExists and the picture file's opening: the size in bytes of the open file,
// or -1 when it is not a regular file (a folder, a pipe, a device).

bool seekFile(std::FILE* file, int64_t offset);
// Called by the picture file's reads: moves to offset from the start, in 64 bits everywhere.
