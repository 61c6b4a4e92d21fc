// A collection: a folder of scenes (folders and archives), each checked by a process of its own.
#pragma once
#include <string>
#include <vector>

// A scene of a collection, by the path the checker is given it by.
struct CollectionScene {
    std::string path;
    bool archive; // else a folder that holds a scene file
};

constexpr int32_t COLLECTION_DEPTH = 2; // how many folders down scenes are looked for

std::vector<CollectionScene> collectionScenes(const std::string& folder);
// Called by checkCollection: the folders that hold a scene file and the files that begin as
// an archive does, from folder down to COLLECTION_DEPTH levels, each folder's names in byte
// order; a scene's own folder is not looked into. Empty when folder holds a scene file itself.

int checkCollection(const char* folder, bool json);
// Called by main for a SCENE that is a folder, before anything is opened: when it holds no
// scene file but holds scenes, checks each one in its own process, as many at once as there
// are processors, prints their findings in collection order and a summary, and gives the
// exit status (1 when any scene has an error, else 0). -1 when folder is no collection: main
// then checks it as it checks one scene.
