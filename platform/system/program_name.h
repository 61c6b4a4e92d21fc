// The program file's own name, for the window's title bar.
#pragma once
#include <cstddef>

void programName(char* name, size_t size);
// Called by openWindow: the program file's name without folder or extension, cut to size - 1.
