// A collection: a folder that holds no scene file but scenes (folders and archives) below it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A scene of a collection, by the path it is found under.
struct CollectionScene {
    std::string path;
    bool archive; // else a folder that holds a scene file
};

constexpr int32_t COLLECTION_DEPTH = 2; // how many folders down scenes are looked for

std::vector<CollectionScene> collectionScenes(const std::string& folder);
// Called by the checker's collection, the viewer's command line and its chooser: the folders
// that hold a scene file and the files that begin as an archive does, from folder down to
// COLLECTION_DEPTH levels, each folder's names in byte order; a scene's own folder is not
// looked into. Empty when folder holds a scene file itself.

std::vector<CollectionScene> chooserScenes(const std::string& folder);
// Called by the chooser once at its start: collectionScenes without the archives that hold
// no scene file (an archive whose names cannot be read stays, to be shown with its fault).

bool collectionHoldsScene(const std::string& folder);
// Called by the viewer's command line for a folder without a scene file: whether it holds a
// scene for the chooser to show, looking no further than the first.

std::string pathBelow(const std::string& folder, const std::string& name);
// Called with collectionScenes' paths: name below folder, with the system's own separator (a
// backslash on Windows).
