// Scene names to paths: "\" as a separator, and names found whatever their letter case.
#include "scene/paths.h"

#include <cstring>
#include <string>

#include "platform/files.h"

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

#ifndef _WIN32

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Only ASCII letters fold: scene files carry bytes in no known encoding, and bytes of 128
// and above must compare as they are.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const char* a, const std::string& b) {
    size_t k = 0;
    for (; a[k] != '\0' && k < b.size(); ++k)
        if (foldAscii(a[k]) != foldAscii(b[k])) return false;
    return a[k] == '\0' && k == b.size();
}

// The entry of folder that names component without regard to case: the exact spelling when
// there is one, else the first in byte order, so the same scene always opens the same files.
// Empty when the folder cannot be listed or holds no such entry.
std::string matchInFolder(const std::string& folder, const std::string& component) {
    // An entry spelt exactly wins anyway; trying it first spares listing big folders and
    // lets us pass through folders that may be searched but not listed.
    std::string exact = folder == "/" ? "/" + component : folder + "/" + component;
    if (exists(exact)) return component;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return {};
    std::string best;
    while (const dirent* entry = readdir(listing)) {
        if (!sameIgnoringCase(entry->d_name, component)) continue;
        // char_traits<char> orders by unsigned byte value, so this is byte order.
        if (best.empty() || best.compare(entry->d_name) > 0) best = entry->d_name;
    }
    closedir(listing);
    return best;
}

// Walks translated folder by folder from the working directory (or from "/" for an absolute
// name), replacing each component by the entry that names it without regard to case.
// Gives the translated name unchanged when some component matches nothing, so the open that
// follows fails as it would have.
std::string findIgnoringCase(const std::string& translated) {
    bool absolute = !translated.empty() && translated[0] == '/';
    std::string resolved = absolute ? "/" : "";
    size_t start = 0;
    while (start <= translated.size()) {
        size_t end = translated.find('/', start);
        if (end == std::string::npos) end = translated.size();
        std::string component = translated.substr(start, end - start);
        start = end + 1;
        // Doubled separators and a trailing one name nothing of their own.
        if (component.empty()) continue;
        std::string found = component;
        // "." and ".." are never spelt in another case and always exist below a folder.
        if (component != "." && component != "..") {
            found = matchInFolder(resolved.empty() ? "." : resolved, component);
            if (found.empty()) return translated;
        }
        if (!resolved.empty() && resolved.back() != '/') resolved += '/';
        resolved += found;
    }
    return resolved.empty() ? translated : resolved;
}

#endif

} // namespace

std::string platformPath(const char* composedName) {
#ifdef _WIN32
    // Windows reads "\" as a separator and ignores case itself: the name is used as written.
    return composedName;
#else
    std::string translated = composedName;
    for (char& c : translated)
        if (c == '\\') c = '/';
    // In a web page the file may first have to come from the scene's address.
    prepareFile(translated.c_str());
    // The common case costs one stat: the name, once translated, is already right.
    if (translated.empty() || exists(translated)) return translated;
    return findIgnoringCase(translated);
#endif
}
