// Scene names matched against a listing, the same for a folder and for an archive.
#include "files/name_match.h"

#include <cstring>

#include "names/names.h"

std::string withSlashes(const char* composedName) {
    return nameWithSlashes(composedName, sceneEncoding());
}

bool otherUtf8Form(const std::string& name, std::string& utf8) {
    return sceneEncoding() != NAMES_UTF8 && nameToUtf8(name, sceneEncoding(), utf8) && utf8 != name;
}

std::string matchKey(std::string_view name, bool isEntry) {
    std::string key;
    if (!(isEntry && nameToUtf8(name, NAMES_UTF8, key)) && !nameToUtf8(name, sceneEncoding(), key))
        key.assign(name);
    for (char& c : key)
        c = foldAsciiLetter(c);
    return key;
}

bool nextComponent(const std::string& path, size_t& start, std::string& component) {
    if (start > path.size()) return false;
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    component = path.substr(start, end - start);
    start = end + 1;
    return true;
}

bool sameIgnoringCase(const char* entry, const std::string& component) {
    return matchKey(entry, true) == matchKey(component, false);
}

void keepFirstMatch(std::string& best, const char* entry, const std::string& component) {
    if (!sameIgnoringCase(entry, component)) return;
    // char_traits<char> orders by unsigned byte value, so this is byte order.
    if (best.empty() || best.compare(entry) > 0) best = entry;
}

std::string resolveComponents(const std::string& translated, MatchInFolder match, void* owner) {
    bool absolute = !translated.empty() && translated[0] == '/';
    std::string resolved = absolute ? "/" : "";
    size_t start = 0;
    std::string component;
    while (nextComponent(translated, start, component)) {
        // Doubled separators and a trailing one name nothing of their own.
        if (component.empty()) continue;
        std::string found = component;
        // "." and ".." are never spelt in another case and always exist below a folder.
        if (component != "." && component != "..") {
            found = match(owner, resolved.empty() ? "." : resolved, component);
            if (found.empty()) return translated;
        }
        if (!resolved.empty() && resolved.back() != '/') resolved += '/';
        resolved += found;
    }
    return resolved.empty() ? translated : resolved;
}
