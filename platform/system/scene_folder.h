// The name of the scene's folder (the working directory) or archive, for the window's title bar.
#pragma once
#include <cstddef>

void sceneFolderName(char* name, size_t size);
// Called by openWindow: the last part of the working directory's path as UTF-8 (a byte that
// is not part of a UTF-8 character, and a control character, become U+FFFD), cut between
// characters to at most size - 1 bytes; empty for the root, for a folder that cannot be
// named, and on the web page.

void nameSceneAfter(const char* path);
// Called by the start-up when the scene comes from an archive: sceneFolderName then gives
// the last part of path (the archive file's name), converted the same way; null goes back
// to the working directory.
