// Turns a name composed from a scene file into the path to open on this platform.
#pragma once
#include <string>

std::string platformPath(const char* composedName);
// Called by every opening of a picture or a track (existence test, header read, picture read,
// media open), just before the open. "\" becomes "/"; a name that does not exist as written
// is looked up folder by folder without regard to ASCII letter case (an exact spelling wins,
// else the first match in byte order). Gives the translated name when nothing is found, so
// the open fails; messages keep showing the composed name.
