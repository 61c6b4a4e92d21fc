// A collection: a folder of scenes (folders and archives), each checked by a process of its own.
#pragma once
#include <string>
#include <vector>

#include "stage/collection_scenes.h"

int checkCollection(const char* folder, bool json);
// Called by main for a SCENE that is a folder, before anything is opened: when it holds no
// scene file but holds scenes, checks each one in its own process, as many at once as there
// are processors, prints their findings in collection order and a summary, and gives the
// exit status (1 when any scene has an error, else 0). -1 when folder is no collection: main
// then checks it as it checks one scene.
