// The scene's files in a folder on POSIX systems: the lookup and the file calls.
#pragma once
#include <cstdint>
#include <string>

#include "files/name_match.h"
#include "files/scene_files.h"

extern const SceneFiles POSIX_FOLDER;
// The folder's implementation: the build's own on Linux, and the store under the web page's
// fetched files.

std::string lookUpInFolder(const char* composedName);
// POSIX_FOLDER's lookUp: the separators of the scene's encoding; the name's bytes, then its
// UTF-8 form, then ASCII letter case ignored in the UTF-8 forms, folder by folder.

void forgetFolderContents();
// POSIX_FOLDER's forget: gives back the folder listings kept for the start-up.

int32_t folderContentsListed();
// POSIX_FOLDER's listings count.
