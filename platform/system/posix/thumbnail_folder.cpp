// The thumbnail cache of the freedesktop standard: $XDG_CACHE_HOME, else ~/.cache.
#include <cstdlib>

#include "platform/system/thumbnail_folder.h"

std::string thumbnailFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // The standard ignores a relative XDG_CACHE_HOME.
    if (cache && cache[0] == '/') return std::string(cache) + "/thumbnails";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/thumbnails";
    return std::string();
}
