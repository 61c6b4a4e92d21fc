// The web page's scene folder: the page keeps its own title, so the window names none.
#include "platform/system/scene_folder.h"

void sceneFolderName(char* name, size_t size) {
    if (size > 0) name[0] = 0;
}

void nameSceneAfter(const char*) {}
