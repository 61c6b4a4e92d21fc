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

std::string firstForm(const std::string& name, bool (*found)(void* owner, const std::string& form),
                      void* owner) {
    // The bytes as the scene file holds them win: a folder may hold both forms, and the
    // scene's own spelling is the one its author saw.
    if (found(owner, name)) return name;
    std::string utf8;
    if (otherUtf8Form(name, utf8) && found(owner, utf8)) return utf8;
    return {};
}

namespace {

std::string childPath(const std::string& folder, const std::string& component) {
    if (folder == ".") return component;
    return folder == "/" ? "/" + component : folder + "/" + component;
}

struct InFolder {
    const NamePlace& place;
    const std::string& folder;
};

bool childExists(void* owner, const std::string& component) {
    auto& in = *static_cast<InFolder*>(owner);
    return in.place.exists(in.place.owner, childPath(in.folder, component));
}

// The entry of folder that names component: spelt exactly, else its UTF-8 form, else the
// place's match without regard to case. An entry spelt exactly wins anyway; trying it first
// spares listing big folders and passes through folders that may be searched but not listed.
std::string matchComponent(const NamePlace& place, const std::string& folder,
                           const std::string& component) {
    InFolder in{place, folder};
    std::string found = firstForm(component, childExists, &in);
    return found.empty() ? place.matchIgnoringCase(place.owner, folder, component) : found;
}

std::string resolveComponents(const std::string& translated, const NamePlace& place) {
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
            found = matchComponent(place, resolved.empty() ? "." : resolved, component);
            if (found.empty()) return translated;
        }
        if (!resolved.empty() && resolved.back() != '/') resolved += '/';
        resolved += found;
    }
    return resolved.empty() ? translated : resolved;
}

} // namespace

std::string lookUpName(const char* composedName, const NamePlace& place) {
    std::string translated = withSlashes(composedName);
    if (translated.empty()) return translated;
    // The common case costs one test: the name, once translated, is already right; the next
    // is a scene written on Windows whose files were unpacked under UTF-8 names.
    std::string found = firstForm(translated, place.exists, place.owner);
    return found.empty() ? resolveComponents(translated, place) : found;
}
