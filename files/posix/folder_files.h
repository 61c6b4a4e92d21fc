// The scene's files in a folder on POSIX systems: the lookup and the file calls.
#pragma once
#include <cstdint>
#include <string>

#include "files/name_match.h"
#include "files/scene_files.h"

extern const SceneFiles POSIX_FOLDER;
// The folder's implementation: the build's own on Linux, and the store under the web page's
// fetched files.

std::string lookUpInFolder(void* context, const char* composedName);
// POSIX_FOLDER's lookUp (lookUpName over the disk), also the web page's over what it has
// fetched; context is unused. Folder listings are kept for the start-up.

void forgetFolderContents(void* context);
// POSIX_FOLDER's forget: gives back the folder listings kept for the start-up.

int32_t folderContentsListed(void* context);
// POSIX_FOLDER's listings count.
