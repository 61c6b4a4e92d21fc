// A file the checker writes (a picture), named by a UTF-8 path.
#pragma once
#include <cstdio>

std::FILE* openOutputFile(const char* path);
// Called by the checker for each picture it writes: the file at path (UTF-8) made anew or
// emptied, for writing bytes; null when it cannot be. On Windows the path goes through
// UTF-16, so that a name outside the ANSI code page is written as given.
