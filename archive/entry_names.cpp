// Archive entry names: made one form, checked to stay inside the archive.
#include "archive/entry_names.h"

#include "files/name_match.h"
#include "names/names.h"

namespace {

bool absolutePath(const std::string& name) {
    bool drive = name.size() >= 2 && name[1] == ':' &&
                 ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return drive || (!name.empty() && name[0] == '/');
}

// Appends relative's components to path, "." staying and ".." climbing; false when ".."
// would climb above the top (or is not allowed at all).
bool appendComponents(std::string& path, const std::string& relative, bool climbing) {
    size_t start = 0;
    std::string component;
    while (nextComponent(relative, start, component)) {
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            if (!climbing || path.empty()) return false;
            size_t slash = path.rfind('/');
            path.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        if (!path.empty()) path += '/';
        path += component;
    }
    return true;
}

} // namespace

EntryNameKind normalEntryName(const char* raw, std::string& name) {
    // Read before the scene file, an entry's "\" separators are those of its own encoding:
    // the 5C that ends a double-byte character of a Shift_JIS name stays in it.
    EncodingVotes votes{};
    voteForEncoding(votes, raw);
    std::string written = nameWithSlashes(raw, decidedEncoding(votes));
    name.clear();
    if (absolutePath(written)) return ENTRY_OUTSIDE;
    if (!appendComponents(name, written, false)) return ENTRY_OUTSIDE;
    if (name.empty()) return ENTRY_NO_NAME;
    return written.back() == '/' ? ENTRY_FOLDER_NAME : ENTRY_FILE_NAME;
}

bool pathInArchive(const std::string& folder, const std::string& relative, std::string& path) {
    path = folder;
    return !absolutePath(relative) && appendComponents(path, relative, true);
}

int32_t nameDepth(const std::string& name) {
    int32_t depth = 0;
    for (char c : name)
        depth += c == '/';
    return depth;
}
