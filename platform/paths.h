// Turns a name composed from a scene file into the path to open on this platform.
#pragma once
#include <string>

std::string platformPath(const char* composedName);
// Called by every opening of a picture or a track (existence test, header read, picture read,
// media open). Returns the name as written when nothing better is found.
