// Path composition for scene names; names are used as written for now.
#include "platform/paths.h"

std::string platformPath(const char* composedName) { return composedName; }
