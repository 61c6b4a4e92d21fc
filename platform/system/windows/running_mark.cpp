// The running viewer's mark on Windows: a named mutex, gone with the process however it ends.
#include "platform/system/running_mark.h"

#include <windows.h>

void markProgramRunning() {
    // Never closed: the system closes it as the process ends, a crash included.
    CreateMutexW(nullptr, FALSE, RUNNING_MARK);
}
