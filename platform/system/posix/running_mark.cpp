// No mark on POSIX systems: the package manager replaces a running program's file safely.
#include "platform/system/running_mark.h"

void markProgramRunning() {}
