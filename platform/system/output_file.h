// Files the programs write and read back (pictures, thumbnails), named by UTF-8 paths.
#pragma once
#include <cstdio>

std::FILE* openOutputFile(const char* path);
// Called by the checker for each picture it writes: the file at path (UTF-8) made anew or
// emptied, for writing bytes; null when it cannot be. On Windows the path goes through
// UTF-16, so that a name outside the ANSI code page is written as given.

std::FILE* openInputFile(const char* path);
// Called by the chooser's thumbnails and the settings file's reading: the file at path (UTF-8)
// opened for reading bytes, as openOutputFile names it; null when it cannot be.
