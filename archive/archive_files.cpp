// The opened archive: its files held in one block, sorted by name, and the scene's files
// looked up among them as in a folder.
#include "archive/archive_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "archive/archive_reader.h"
#include "archive/entry_names.h"
#include "files/name_match.h"

namespace {

// The block holds the entry table, then the names, then the files' bytes.
struct HeldArchive {
    unsigned char* block;
    size_t blockBytes;
    HeldEntry* entries;
    int32_t count;
    const char* names;
    const unsigned char* data;
    int32_t scene;       // the scene file's entry
    size_t folderLength; // of its folder's path, without the last "/"
};

HeldArchive held;

std::string_view nameOf(int32_t k) {
    return std::string_view(held.names + held.entries[k].name, held.entries[k].nameLength);
}

std::string sceneFolderPath() {
    return std::string(nameOf(held.scene).substr(0, held.folderLength));
}

// The first entry whose name is not below path in byte order.
int32_t firstFrom(std::string_view path) {
    HeldEntry* end = held.entries + held.count;
    HeldEntry* at = std::lower_bound(held.entries, end, path, [](const HeldEntry& e, auto p) {
        return std::string_view(held.names + e.name, e.nameLength) < p;
    });
    return int32_t(at - held.entries);
}

int32_t exactEntry(const std::string& path) {
    int32_t k = firstFrom(path);
    return k < held.count && nameOf(k) == path ? k : -1;
}

// Calls each with every distinct name directly inside folder (files and folders alike), in
// byte order; false when nothing lies there.
template <typename Each> bool eachChild(const std::string& folder, Each each) {
    std::string prefix = folder.empty() ? folder : folder + "/";
    std::string last;
    bool any = false;
    for (int32_t k = firstFrom(prefix); k < held.count; ++k) {
        std::string_view name = nameOf(k);
        if (name.substr(0, prefix.size()) != prefix) break;
        std::string_view rest = name.substr(prefix.size());
        std::string child(rest.substr(0, rest.find('/')));
        any = true;
        if (child == last) continue;
        last = child;
        if (!each(child)) break;
    }
    return any;
}

bool isFolder(const std::string& path) {
    return path.empty() || eachChild(path, [](const std::string&) { return false; });
}

// A looked-up name relative to the scene's folder as a path inside the archive.
bool inArchive(const std::string& relative, std::string& path) {
    return held.block && pathInArchive(sceneFolderPath(), relative, path);
}

// The entry that names component: its bytes, else its UTF-8 form (an entry the archive marks
// as UTF-8), else the first in byte order without regard to case.
std::string matchInArchive(void*, const std::string& folder, const std::string& component) {
    std::string path;
    if (!inArchive(folder == "." ? std::string() : folder, path)) return {};
    std::string utf8;
    bool converts = otherUtf8Form(component, utf8);
    std::string best;
    bool inUtf8 = false;
    eachChild(path, [&](const std::string& child) {
        if (child == component) {
            best = child;
            return false;
        }
        if (converts && child == utf8) {
            best = child;
            inUtf8 = true;
        }
        if (!inUtf8) keepFirstMatch(best, child.c_str(), component);
        return true;
    });
    return best;
}

bool entryAt(const std::string& name) {
    std::string path;
    return inArchive(name, path) && (exactEntry(path) >= 0 || isFolder(path));
}

std::string lookUpInArchive(const char* composedName) {
    std::string translated = withSlashes(composedName);
    std::string path;
    if (translated.empty() || !inArchive(translated, path)) return translated;
    if (exactEntry(path) >= 0 || isFolder(path)) return translated;
    std::string utf8;
    if (otherUtf8Form(translated, utf8) && entryAt(utf8)) return utf8;
    return resolveComponents(translated, matchInArchive, nullptr);
}

bool listArchiveFolder(const char* folder, void (*each)(void* owner, const char* name),
                       void* owner) {
    std::string path;
    if (!inArchive(folder, path) || !isFolder(path)) return false;
    eachChild(path, [&](const std::string& child) {
        each(owner, child.c_str());
        return true;
    });
    return true;
}

SceneFile openInArchive(const char* looked) {
    std::string path;
    if (!inArchive(looked, path)) return SceneFile{ENOENT, 0, -1, 0};
    int32_t k = exactEntry(path);
    if (k < 0) return SceneFile{isFolder(path) ? FILE_NOT_REGULAR : ENOENT, 0, -1, 0};
    held.entries[k].used = true;
    return SceneFile{0, int64_t(held.entries[k].size), k, uint64_t(k) + 1};
}

int32_t readInArchive(SceneFile& file, int64_t offset, unsigned char* out, int32_t count) {
    const HeldEntry& e = held.entries[file.handle];
    if (offset < 0 || uint64_t(offset) >= e.size) return 0;
    int32_t got = int32_t(std::min<uint64_t>(uint64_t(count), e.size - uint64_t(offset)));
    std::memcpy(out, held.data + e.data + uint64_t(offset), size_t(got));
    return got;
}

void closeInArchive(SceneFile&) {}
void forgetNothing() {}
int32_t noListings() {
    return 0;
}

void refuse(ArchiveOutcome& outcome, const char* text) {
    outcome.opened = false;
    std::snprintf(outcome.reason, sizeof outcome.reason, "%s", text);
}

// Both readings over the bytes; held takes the block when they succeed.
ArchiveOutcome openOver(const unsigned char* bytes, size_t size, size_t budget, size_t already,
                        bool keep) {
    ArchiveOutcome outcome{false, {}};
    ArchiveSurvey survey;
    size_t room = budget > already ? budget - already : 0;
    if (!surveyArchive(bytes, size, room, survey, outcome.reason, sizeof outcome.reason))
        return outcome;
    if (!keep) {
        outcome.opened = true;
        return outcome;
    }
    size_t tableBytes = size_t(survey.files) * sizeof(HeldEntry);
    size_t blockBytes = tableBytes + survey.nameBytes + survey.dataBytes;
    auto* block = static_cast<unsigned char*>(std::malloc(blockBytes ? blockBytes : 1));
    if (!block) {
        refuse(outcome, "no memory for the archive's files");
        return outcome;
    }
    auto* entries = reinterpret_cast<HeldEntry*>(block);
    char* names = reinterpret_cast<char*>(block + tableBytes);
    unsigned char* data = block + tableBytes + survey.nameBytes;
    if (!fillArchive(bytes, size, survey, entries, names, data, outcome.reason,
                     sizeof outcome.reason)) {
        std::free(block);
        return outcome;
    }
    std::stable_sort(entries, entries + survey.files,
                     [names](const HeldEntry& a, const HeldEntry& b) {
                         return std::string_view(names + a.name, a.nameLength) <
                                std::string_view(names + b.name, b.nameLength);
                     });
    for (int32_t k = 1; k < survey.files; ++k) {
        if (std::strcmp(names + entries[k - 1].name, names + entries[k].name) != 0) continue;
        setReason(outcome.reason, sizeof outcome.reason, "%s is in the archive twice",
                  names + entries[k].name);
        std::free(block);
        return outcome;
    }
    closeArchive();
    held = HeldArchive{
        block, blockBytes, entries, survey.files,
        names, data,       0,       survey.sceneName.size() - std::strlen("quondata.dk")};
    held.folderLength -= held.folderLength > 0; // the "/" before the scene file
    held.scene = exactEntry(survey.sceneName);
    // The scene file is looked up as every name is: a folder spelt quondata.dk beside one
    // in another case would be found instead, and the viewer could not start.
    std::string path;
    if (!inArchive(lookUpInArchive("quondata.dk"), path) || exactEntry(path) < 0) {
        setReason(outcome.reason, sizeof outcome.reason,
                  "%s is hidden by a folder named quondata.dk beside it", survey.sceneName.c_str());
        closeArchive();
        return outcome;
    }
    outcome.opened = true;
    return outcome;
}

// All of an open file's bytes; false when it cannot be read in full.
bool readAll(const SceneFiles& disk, SceneFile& file, unsigned char* out, size_t size) {
    for (size_t done = 0; done < size;) {
        size_t left = size - done;
        int32_t count = int32_t(left < (size_t(1) << 30) ? left : (size_t(1) << 30));
        int32_t got = disk.read(file, int64_t(done), out + done, count);
        if (got <= 0) return false;
        done += size_t(got);
    }
    return true;
}

// The archive is a file of the build's own, whatever files are chosen for the scene: its
// path comes from the command line or a drop (in UTF-8, as the build's opening takes it).
ArchiveOutcome openPath(const char* path, size_t budget, bool keep) {
    ArchiveOutcome outcome{false, {}};
    const SceneFiles& disk = buildSceneFiles();
    SceneFile file = disk.open(path);
    if (file.error != 0) {
        refuse(outcome, "not a file that can be read");
        return outcome;
    }
    if (uint64_t(file.size) > budget) {
        disk.close(file);
        std::snprintf(outcome.reason, sizeof outcome.reason,
                      "the archive is larger than the %llu bytes of memory for the scene",
                      (unsigned long long)budget);
        return outcome;
    }
    size_t size = size_t(file.size);
    auto* bytes = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    bool whole = bytes && readAll(disk, file, bytes, size);
    disk.close(file);
    if (!whole) {
        refuse(outcome, bytes ? "cannot be read" : "no memory to read the archive");
        std::free(bytes);
        return outcome;
    }
    // The archive's own bytes count against the budget for as long as both are held.
    outcome = openOver(bytes, size, budget, size, keep);
    std::free(bytes);
    return outcome;
}

bool startsWith(const unsigned char* bytes, size_t size, size_t at, const char* text,
                size_t length) {
    return size >= at + length && std::memcmp(bytes + at, text, length) == 0;
}

} // namespace

bool looksLikeArchive(const char* path) {
    unsigned char head[512] = {};
    const SceneFiles& disk = buildSceneFiles();
    SceneFile file = disk.open(path);
    size_t size = 0;
    if (file.error == 0) {
        int32_t got = disk.read(file, 0, head, int32_t(sizeof head));
        size = got > 0 ? size_t(got) : 0;
        disk.close(file);
    }
    bool lzh = (startsWith(head, size, 2, "-lh", 3) || startsWith(head, size, 2, "-lz", 3)) &&
               startsWith(head, size, 6, "-", 1);
    return startsWith(head, size, 0, "PK\3\4", 4) || startsWith(head, size, 0, "PK\5\6", 4) ||
           startsWith(head, size, 0, "7z\xBC\xAF\x27\x1C", 6) ||
           startsWith(head, size, 0, "\x1F\x8B", 2) || startsWith(head, size, 257, "ustar", 5) ||
           lzh;
}

const SceneFiles ARCHIVE_FILES = {lookUpInArchive, listArchiveFolder, openInArchive, readInArchive,
                                  closeInArchive,  forgetNothing,     noListings};

ArchiveOutcome openArchiveFile(const char* path, size_t budget) {
    return openPath(path, budget, true);
}

ArchiveOutcome openArchiveBytes(const unsigned char* bytes, size_t size, size_t budget) {
    return openOver(bytes, size, budget, 0, true);
}

ArchiveOutcome testArchiveFile(const char* path, size_t budget) {
    return openPath(path, budget, false);
}

const char* archiveSceneFileName() {
    return held.block ? held.names + held.entries[held.scene].name : "";
}

int32_t archiveEntryCount() {
    return held.count;
}

const char* archiveEntryName(int32_t index) {
    return held.names + held.entries[index].name;
}

bool archiveEntryUsed(int32_t index) {
    return held.entries[index].used;
}

size_t archiveHeldBytes() {
    return held.blockBytes;
}

void closeArchive() {
    std::free(held.block);
    held = HeldArchive{};
}
