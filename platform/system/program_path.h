// The running program's path as the system records it, for programName and a restart.
#pragma once
#include <cstddef>

const char* programPath(char* path, size_t size);
// Called by programName: the full path of the running program, written into path (size bytes)
// or another string that names it; argv[0] may name a link or be anything at all.

bool pathSeparator(char c);
// Called by programName: whether c separates folders in programPath's answer ("/" on both
// systems, "\" on Windows only).

[[noreturn]] void runProgramOn(const char* scene);
// Called by the back end's restartProgram once its window is closed: this program started
// anew with the one argument scene (after "--"), in place of this process or, where the
// system cannot replace a process, as a new one while this one ends with 0. When it cannot
// be started: one line on the error output and exit status 1.
