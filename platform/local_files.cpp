// On a desktop every file is already on the disk: the preparation hook has nothing to do.
#include "platform/files.h"

#ifndef __EMSCRIPTEN__
void prepareFile(const char*) {}
#endif
