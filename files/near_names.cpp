// Files on a disk are known with their bytes: nothing is listed ahead of them.
#include "files/far_names.h"

void takeListedNames() {}

bool knownByNameOnly(const char*, bool& archiveName) {
    archiveName = false;
    return false;
}
