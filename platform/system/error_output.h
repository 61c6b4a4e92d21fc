// Where a report goes that must reach the user: standard error, or a file when there is none.
#pragma once
#include <cstdio>

std::FILE* errorOutput();
// Called by the index check's fatal report and by the SDL window when it cannot open one:
// standard error when the program has one. A Windows window program started from Explorer
// has none; the report then goes to dolvan-error.txt in the working directory (the scene's
// folder), else it would be lost.
