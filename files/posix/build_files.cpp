// On POSIX systems a scene's files are those of its folder.
#include "files/posix/folder_files.h"

const SceneFiles& buildSceneFiles() {
    return POSIX_FOLDER;
}
