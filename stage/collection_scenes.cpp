// A collection's scenes: the folders below one that hold a scene file, and the archives.
#include "stage/collection_scenes.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "archive/archive_files.h"
#include "archive/archive_listing.h"
#include "files/far_names.h"
#include "stage/command_line.h"

namespace fs = std::filesystem;

std::string pathBelow(const std::string& folder, const std::string& name) {
    char separator = char(fs::path::preferred_separator);
    bool ended = !folder.empty() && (folder.back() == '/' || folder.back() == separator);
    return ended ? folder + name : folder + separator + name;
}

namespace {

std::string utf8Of(const fs::path& path) {
    std::u8string name = path.u8string();
    return std::string(reinterpret_cast<const char*>(name.c_str()), name.size());
}

// A folder's entries in byte order of their names, so that a collection always reads alike.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code fault;
    fs::path place(reinterpret_cast<const char8_t*>(folder.c_str()));
    for (fs::directory_iterator it(place, fault), end; !fault && it != end; it.increment(fault))
        names.push_back(utf8Of(it->path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A file whose bytes come only when it is opened (the web page's listed names) is told by its
// name: looking over a collection fetches none of its archives.
bool archiveFile(const std::string& path) {
    bool archiveName = false;
    if (knownByNameOnly(path.c_str(), archiveName)) return archiveName;
    return looksLikeArchive(path.c_str());
}

void gatherScenes(const std::string& folder, int32_t depth, std::vector<CollectionScene>& into) {
    for (const std::string& name : namesIn(folder)) {
        std::string path = pathBelow(folder, name);
        fs::path place(reinterpret_cast<const char8_t*>(path.c_str()));
        std::error_code fault;
        std::string reason;
        if (fs::is_directory(place, fault)) {
            if (folderHoldsScene(path, reason))
                into.push_back(CollectionScene{path, false});
            else if (depth < COLLECTION_DEPTH)
                gatherScenes(path, depth + 1, into);
        } else if (fs::is_regular_file(place, fault) && archiveFile(path)) {
            into.push_back(CollectionScene{path, true});
        }
    }
}

} // namespace

std::vector<CollectionScene> collectionScenes(const std::string& folder) {
    std::vector<CollectionScene> scenes;
    std::string reason;
    takeListedNames(); // the web page's folder is its listing
    if (folder.empty() || folderHoldsScene(folder, reason)) return scenes;
    gatherScenes(folder, 1, scenes);
    return scenes;
}

std::vector<CollectionScene> chooserScenes(const std::string& folder) {
    std::vector<CollectionScene> scenes = collectionScenes(folder);
    std::erase_if(scenes, [](const CollectionScene& scene) {
        return scene.archive && lookInArchive(scene.path.c_str()) == ARCHIVE_HOLDS_NONE;
    });
    return scenes;
}

bool collectionHoldsScene(const std::string& folder) {
    for (const CollectionScene& scene : collectionScenes(folder))
        if (!scene.archive || lookInArchive(scene.path.c_str()) != ARCHIVE_HOLDS_NONE) return true;
    return false;
}
