// The desktop process's end: at once after the window closed, the sound device left to the
// system.
#include "platform/sdl/sdl_exit.h"

#include <cstdio>
#include <cstdlib>

void exitProcess(int32_t exitStatus) {
    // Nothing else is left to do: the scene's files were only read, no handler of ours waits
    // at exit, and the index check's fatal report ends the same way. The sound thread may be
    // inside a buffer: it ends with the process, and no destructor frees what it reads.
    std::fflush(nullptr);
    std::_Exit(exitStatus);
}
