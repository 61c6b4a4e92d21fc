// Turns a name composed from a scene file into the path to open on this platform.
#pragma once
#include <cstdint>
#include <string>

std::string platformPath(const char* composedName);
// Called by every opening of a picture or a track (existence test, header read, picture read,
// media open), just before the open. "\" becomes "/"; a name that does not exist as written
// is looked up folder by folder without regard to ASCII letter case (an exact spelling wins,
// else the first match in byte order). Gives the translated name when nothing is found, so
// the open fails; messages keep showing the composed name.

void forgetFolderListings();
// Called by loadScene when the start-up has opened everything: the lookup keeps what each
// folder holds (so that each is listed once) until then, and gives that memory back here.
// Tests call it too before they change a folder that was looked in.

int32_t folderListingCount();
// Called by tests: how many times a folder has been listed for a lookup, since the start.
