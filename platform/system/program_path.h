// The running program's path as the system records it, for programName.
#pragma once
#include <cstddef>

const char* programPath(char* path, size_t size);
// Called by programName: the full path of the running program, written into path (size bytes)
// or another string that names it; argv[0] may name a link or be anything at all.

bool pathSeparator(char c);
// Called by programName: whether c separates folders in programPath's answer ("/" on both
// systems, "\" on Windows only).
