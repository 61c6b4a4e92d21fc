// An archive held in memory: its files in one block, sorted by name, and the scene's files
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

HeldArchive& heldIn(void* context) {
    return *static_cast<HeldArchive*>(context);
}

std::string_view nameOf(const HeldArchive& a, int32_t k) {
    return std::string_view(a.names + a.entries[k].name, a.entries[k].nameLength);
}

std::string sceneFolderPath(const HeldArchive& a) {
    return std::string(nameOf(a, a.scene).substr(0, a.folderLength));
}

// The first entry whose name is not below path in byte order.
int32_t firstFrom(const HeldArchive& a, std::string_view path) {
    HeldEntry* end = a.entries + a.count;
    HeldEntry* at = std::lower_bound(a.entries, end, path, [&a](const HeldEntry& e, auto p) {
        return std::string_view(a.names + e.name, e.nameLength) < p;
    });
    return int32_t(at - a.entries);
}

int32_t exactEntry(const HeldArchive& a, const std::string& path) {
    int32_t k = firstFrom(a, path);
    return k < a.count && nameOf(a, k) == path ? k : -1;
}

// Calls each with every distinct name directly inside folder (files and folders alike), in
// byte order; false when nothing lies there.
template <typename Each>
bool eachChild(const HeldArchive& a, const std::string& folder, Each each) {
    std::string prefix = folder.empty() ? folder : folder + "/";
    std::string last;
    bool any = false;
    for (int32_t k = firstFrom(a, prefix); k < a.count; ++k) {
        std::string_view name = nameOf(a, k);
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

bool isFolder(const HeldArchive& a, const std::string& path) {
    return path.empty() || eachChild(a, path, [](const std::string&) { return false; });
}

// A looked-up name relative to the scene's folder as a path inside the archive.
bool inArchive(const HeldArchive& a, const std::string& relative, std::string& path) {
    return a.block && pathInArchive(sceneFolderPath(a), relative, path);
}

// Whether a name relative to the scene's folder is a file or a folder inside the archive.
bool entryAt(void* context, const std::string& name) {
    const HeldArchive& a = heldIn(context);
    std::string path;
    return inArchive(a, name, path) && (exactEntry(a, path) >= 0 || isFolder(a, path));
}

// The child of folder that names component without regard to case, the first in byte order.
std::string matchInArchive(void* context, const std::string& folder, const std::string& component) {
    const HeldArchive& a = heldIn(context);
    std::string path;
    if (!inArchive(a, folder == "." ? std::string() : folder, path)) return {};
    std::string best;
    eachChild(a, path, [&](const std::string& child) {
        keepFirstMatch(best, child.c_str(), component);
        return true;
    });
    return best;
}

std::string lookUpInArchive(void* context, const char* composedName) {
    return lookUpName(composedName, NamePlace{entryAt, matchInArchive, context});
}

bool listArchiveFolder(void* context, const char* folder,
                       void (*each)(void* owner, const char* name), void* owner) {
    const HeldArchive& a = heldIn(context);
    std::string path;
    if (!inArchive(a, folder, path) || !isFolder(a, path)) return false;
    eachChild(a, path, [&](const std::string& child) {
        each(owner, child.c_str());
        return true;
    });
    return true;
}

SceneFile openInArchive(void* context, const char* looked) {
    HeldArchive& a = heldIn(context);
    std::string path;
    if (!inArchive(a, looked, path)) return SceneFile{ENOENT, 0, -1, 0};
    int32_t k = exactEntry(a, path);
    if (k < 0) return SceneFile{isFolder(a, path) ? FILE_NOT_REGULAR : ENOENT, 0, -1, 0};
    a.entries[k].used = true;
    return SceneFile{0, int64_t(a.entries[k].size), k, uint64_t(k) + 1};
}

int32_t readInArchive(void* context, SceneFile& file, int64_t offset, unsigned char* out,
                      int32_t count) {
    const HeldArchive& a = heldIn(context);
    const HeldEntry& e = a.entries[file.handle];
    if (offset < 0 || uint64_t(offset) >= e.size) return 0;
    int32_t got = int32_t(std::min<uint64_t>(uint64_t(count), e.size - uint64_t(offset)));
    std::memcpy(out, a.data + e.data + uint64_t(offset), size_t(got));
    return got;
}

// Entries are read in place: nothing to close, nothing kept for lookups, no folder listed.
void closeInArchive(void*, SceneFile&) {}
void forgetNothing(void*) {}
int32_t noListings(void*) {
    return 0;
}

void refuse(ArchiveOutcome& outcome, const char* text) {
    outcome.opened = false;
    std::snprintf(outcome.reason, sizeof outcome.reason, "%s", text);
}

// One block for the table, the names and the bytes that the survey counted.
bool allocateBlock(const ArchiveSurvey& survey, HeldArchive& fresh, ArchiveOutcome& outcome) {
    size_t tableBytes = size_t(survey.files) * sizeof(HeldEntry);
    fresh.blockBytes = tableBytes + survey.nameBytes + survey.dataBytes;
    fresh.block = static_cast<unsigned char*>(std::malloc(fresh.blockBytes ? fresh.blockBytes : 1));
    if (!fresh.block) {
        refuse(outcome, "no memory for the archive's files");
        return false;
    }
    fresh.entries = reinterpret_cast<HeldEntry*>(fresh.block);
    fresh.names = reinterpret_cast<char*>(fresh.block + tableBytes);
    fresh.data = fresh.block + tableBytes + survey.nameBytes;
    fresh.count = survey.files;
    return true;
}

// The entries in byte order of their names, as the lookups' binary search wants them.
void sortEntries(HeldArchive& fresh) {
    const char* names = fresh.names;
    std::stable_sort(fresh.entries, fresh.entries + fresh.count,
                     [names](const HeldEntry& a, const HeldEntry& b) {
                         return std::string_view(names + a.name, a.nameLength) <
                                std::string_view(names + b.name, b.nameLength);
                     });
}

// Two entries of one name would make the file a scene opens depend on the archive's order.
bool refuseDuplicates(const HeldArchive& fresh, ArchiveOutcome& outcome) {
    for (int32_t k = 1; k < fresh.count; ++k) {
        const char* name = fresh.names + fresh.entries[k].name;
        if (std::strcmp(fresh.names + fresh.entries[k - 1].name, name) != 0) continue;
        setReason(outcome.reason, sizeof outcome.reason, "%s is in the archive twice", name);
        return false;
    }
    return true;
}

// The filled block becomes what archive holds, with its scene file and that file's folder.
void install(HeldArchive& archive, const HeldArchive& fresh, const ArchiveSurvey& survey) {
    closeArchive(archive);
    archive = fresh;
    archive.folderLength = survey.sceneName.size() - std::strlen("quondata.dk");
    archive.folderLength -= archive.folderLength > 0; // the "/" before the scene file
    archive.scene = exactEntry(archive, survey.sceneName);
    archive.files =
        SceneFiles{lookUpInArchive, listArchiveFolder, openInArchive, readInArchive, closeInArchive,
                   forgetNothing,   noListings,        nullptr,       &archive};
}

// The scene file is looked up as every name is: a folder spelt quondata.dk beside one in
// another case would be found instead, and the viewer could not start.
bool sceneFileFound(HeldArchive& archive, const ArchiveSurvey& survey, ArchiveOutcome& outcome) {
    std::string path;
    if (inArchive(archive, lookUpInArchive(&archive, "quondata.dk"), path) &&
        exactEntry(archive, path) >= 0)
        return true;
    setReason(outcome.reason, sizeof outcome.reason,
              "%s is hidden by a folder named quondata.dk beside it", survey.sceneName.c_str());
    return false;
}

// The second reading into a block of its own, in name order; false, with nothing kept, when
// it fails or finds a name twice.
bool readIntoBlock(const unsigned char* bytes, size_t size, const ArchiveSurvey& survey,
                   HeldArchive& fresh, ArchiveOutcome& outcome) {
    if (!allocateBlock(survey, fresh, outcome)) return false;
    if (fillArchive(bytes, size, survey, fresh.entries, fresh.names, fresh.data, outcome.reason,
                    sizeof outcome.reason)) {
        sortEntries(fresh);
        if (refuseDuplicates(fresh, outcome)) return true;
    }
    std::free(fresh.block);
    return false;
}

// What archive holds from now on: the archive read into memory, or nothing when it cannot
// be read or its scene file cannot be looked up.
bool keepArchive(HeldArchive& archive, const unsigned char* bytes, size_t size,
                 const ArchiveSurvey& survey, ArchiveOutcome& outcome) {
    HeldArchive fresh{};
    if (!readIntoBlock(bytes, size, survey, fresh, outcome)) return false;
    install(archive, fresh, survey);
    if (sceneFileFound(archive, survey, outcome)) return true;
    closeArchive(archive);
    return false;
}

// Both readings over the bytes, into archive; the first alone when archive is null (a test
// of the archive that keeps nothing).
ArchiveOutcome openOver(HeldArchive* archive, const unsigned char* bytes, size_t size,
                        size_t budget, size_t already) {
    ArchiveOutcome outcome{false, {}};
    ArchiveSurvey survey;
    size_t room = budget > already ? budget - already : 0;
    if (!surveyArchive(bytes, size, room, survey, outcome.reason, sizeof outcome.reason))
        return outcome;
    outcome.opened = !archive || keepArchive(*archive, bytes, size, survey, outcome);
    return outcome;
}

// The archive is a file of the build's own, whatever files are chosen for the scene: its
// path comes from the command line or a drop (in UTF-8, as the build's opening takes it).
ArchiveOutcome openPath(HeldArchive* archive, const char* path, size_t budget) {
    ArchiveOutcome outcome{false, {}};
    SceneFile file = openSceneFileWith(buildSceneFiles(), path);
    if (file.error != 0) {
        refuse(outcome, "not a file that can be read");
        return outcome;
    }
    if (uint64_t(file.size) > budget) {
        closeSceneFile(file);
        std::snprintf(outcome.reason, sizeof outcome.reason,
                      "the archive is larger than the %llu bytes of memory for the scene",
                      (unsigned long long)budget);
        return outcome;
    }
    size_t size = size_t(file.size);
    auto* bytes = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    bool whole = bytes && readAllOfSceneFile(file, bytes);
    closeSceneFile(file);
    if (!whole) {
        refuse(outcome, bytes ? "cannot be read" : "no memory to read the archive");
        std::free(bytes);
        return outcome;
    }
    // The archive's own bytes count against the budget for as long as both are held.
    outcome = openOver(archive, bytes, size, budget, size);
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
    SceneFile file = openSceneFileWith(buildSceneFiles(), path);
    int32_t got = readSceneFile(file, 0, head, int32_t(sizeof head));
    size_t size = got > 0 ? size_t(got) : 0;
    closeSceneFile(file);
    bool lzh = (startsWith(head, size, 2, "-lh", 3) || startsWith(head, size, 2, "-lz", 3)) &&
               startsWith(head, size, 6, "-", 1);
    return startsWith(head, size, 0, "PK\3\4", 4) || startsWith(head, size, 0, "PK\5\6", 4) ||
           startsWith(head, size, 0, "7z\xBC\xAF\x27\x1C", 6) ||
           startsWith(head, size, 0, "\x1F\x8B", 2) || startsWith(head, size, 257, "ustar", 5) ||
           lzh;
}

ArchiveOutcome openArchiveFile(HeldArchive& archive, const char* path, size_t budget) {
    return openPath(&archive, path, budget);
}

ArchiveOutcome openArchiveBytes(HeldArchive& archive, const unsigned char* bytes, size_t size,
                                size_t budget) {
    return openOver(&archive, bytes, size, budget, 0);
}

ArchiveOutcome testArchiveFile(const char* path, size_t budget) {
    return openPath(nullptr, path, budget);
}

const char* archiveSceneFileName(const HeldArchive& archive) {
    return archive.block ? archive.names + archive.entries[archive.scene].name : "";
}

int32_t archiveEntryCount(const HeldArchive& archive) {
    return archive.count;
}

const char* archiveEntryName(const HeldArchive& archive, int32_t index) {
    return archive.names + archive.entries[index].name;
}

bool archiveEntryUsed(const HeldArchive& archive, int32_t index) {
    return archive.entries[index].used;
}

size_t archiveHeldBytes(const HeldArchive& archive) {
    return archive.blockBytes;
}

void closeArchive(HeldArchive& archive) {
    std::free(archive.block);
    // Its files stay as they are: they may still be chosen, and then find nothing.
    SceneFiles files = archive.files;
    archive = HeldArchive{};
    archive.files = files;
}
