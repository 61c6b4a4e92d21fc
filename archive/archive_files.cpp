// An archive held in memory: its files in one block, sorted by name, and the scene's files
// looked up among them as in a folder.
#include "archive/archive_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/entry_names.h"
#include "archive/reading_thread.h"
#include "files/name_match.h"
#include "pixels/image_memory.h"

// The one reading of an archive's bytes, beside the loading that waits for what it inflates.
struct ArchiveReading {
    std::mutex lock;
    std::condition_variable came; // bytes arrived, or the reading ended
    ReadingThread thread;
    unsigned char* bytes; // the archive's own, held until the reading ends
    size_t size;
    size_t fileHeld; // of the budget, for bytes
    ArchiveSurvey survey;
    std::vector<int32_t> order; // the archive's k-th file: its row of the sorted table
    HeldEntry* entries;
    const char* names;
    bool namesKnown; // loadScene has named every file it wants
    bool inflated;   // every file was kept as the survey read it: nothing is left to read
    bool ended;
    ArchiveOutcome outcome;
    std::string label; // the archive's path as given, which its refusals begin with
    // A gzip's files kept beside the survey that decides (which reads them through unkept,
    // and so ends first): the table, once made, takes each file as it is whole.
    struct Early {
        int32_t k; // in the archive's order
        std::string name;
        unsigned char* bytes; // its size of them held from the budget
        uint64_t size;
    };
    std::vector<Early> early; // whole before the table was made
    size_t keepingRoom;       // the budget the keeping survey checks against
    ArchiveSurvey keeping;    // the keeping survey's own counts
    std::atomic<bool> stop;   // the opening refused: the keeping ends at its next chunk
    bool decided;             // the table was made (linked) or the opening refused (stop)
    bool linked;
    int32_t whole; // files kept beside and taken by the table
};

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
    if (a.reading) {
        std::unique_lock<std::mutex> hold(a.reading->lock); // the reading looks at it
        a.entries[k].used = true;
        a.entries[k].openings += 1;
    } else {
        a.entries[k].used = true;
    }
    // Numbered in the order the files inflate: a loader that takes them in that order reads
    // each as its bytes come.
    return SceneFile{0, int64_t(a.entries[k].size), k, uint64_t(a.entries[k].place) + 1};
}

// An entry's bytes go back to the budget: read, or never named.
void letGo(HeldEntry& e) {
    if (e.state != ENTRY_WHOLE) return;
    std::free(e.bytes);
    giveHeldMemory(size_t(e.size));
    e.bytes = nullptr;
    e.state = ENTRY_GONE;
}

// Waits, where the reading runs beside, until the bytes asked for are there or never come.
int32_t readInArchive(void* context, SceneFile& file, int64_t offset, unsigned char* out,
                      int32_t count) {
    HeldArchive& a = heldIn(context);
    if (!a.reading) return 0;
    ArchiveReading& r = *a.reading;
    HeldEntry& e = a.entries[file.handle];
    if (offset < 0 || uint64_t(offset) >= e.size || count <= 0) return 0;
    uint64_t want = std::min<uint64_t>(uint64_t(offset) + uint64_t(count), e.size);
    std::unique_lock<std::mutex> hold(r.lock);
    r.came.wait(hold, [&] {
        return e.filled >= want || r.ended ||
               (e.state != ENTRY_WAITING && e.state != ENTRY_ARRIVING);
    });
    e.readEnd = std::max(e.readEnd, want);
    if (!e.bytes || uint64_t(offset) >= e.filled) return 0;
    int32_t got = int32_t(std::min<uint64_t>(uint64_t(count), e.filled - uint64_t(offset)));
    std::memcpy(out, e.bytes + uint64_t(offset), size_t(got));
    return got;
}

bool namedAsPicture(std::string_view name) {
    return name.size() >= 4 &&
           sameIgnoringCase(std::string(name.substr(name.size() - 4)).c_str(), ".bmp");
}

// A picture read to its end is in its image: its bytes are not wanted again once loadScene
// has named every file (another cel may name it still) and no cel's reading has it open.
// Tracks and the scene file are read again (a track each time it plays), and stay.
bool readForGood(const HeldArchive& a, int32_t k) {
    const HeldEntry& e = a.entries[k];
    return a.reading->namesKnown && e.readEnd >= e.size && e.size > 64 && e.openings == 0 &&
           namedAsPicture(nameOf(a, k));
}

void closeInArchive(void* context, SceneFile& file) {
    HeldArchive& a = heldIn(context);
    if (!a.reading || file.handle < 0) return;
    std::unique_lock<std::mutex> hold(a.reading->lock);
    HeldEntry& e = a.entries[file.handle];
    e.openings -= e.openings > 0;
    if (readForGood(a, int32_t(file.handle))) letGo(e);
}

// loadScene has named every file it wants: the others go, now or once they are read, and so
// do the pictures read already.
void forgetUnnamed(void* context) {
    HeldArchive& a = heldIn(context);
    if (!a.reading) return;
    std::unique_lock<std::mutex> hold(a.reading->lock);
    a.reading->namesKnown = true;
    for (int32_t k = 0; k < a.count; ++k)
        if (!a.entries[k].used || readForGood(a, k)) letGo(a.entries[k]);
}

// A stop during the loading: the reading's own refusal, once it has ended, goes first. The
// archive stays as it is: pictures may still be read from it on the decode pool's threads.
bool refusedInArchive(void* context, std::string& line) {
    HeldArchive& a = heldIn(context);
    if (!a.reading) return false;
    joinReadingThread(a.reading->thread);
    const ArchiveReading& r = *a.reading;
    if (r.outcome.opened) return false;
    line = r.label.empty() ? std::string(r.outcome.reason) : r.label + ": " + r.outcome.reason;
    return true;
}

int32_t noListings(void*) {
    return 0;
}

void refuse(ArchiveOutcome& outcome, const char* text) {
    outcome.opened = false;
    std::snprintf(outcome.reason, sizeof outcome.reason, "%s", text);
}

// One block for the table and the names the survey found, in the archive's order.
bool allocateBlock(const ArchiveSurvey& survey, HeldArchive& fresh, ArchiveOutcome& outcome) {
    size_t tableBytes = size_t(survey.files) * sizeof(HeldEntry);
    fresh.blockBytes = tableBytes + survey.nameBytes;
    fresh.block = static_cast<unsigned char*>(std::malloc(fresh.blockBytes ? fresh.blockBytes : 1));
    if (!fresh.block) {
        refuse(outcome, "no memory for the archive's files");
        return false;
    }
    fresh.entries = reinterpret_cast<HeldEntry*>(fresh.block);
    fresh.names = reinterpret_cast<char*>(fresh.block + tableBytes);
    fresh.count = survey.files;
    uint64_t at = 0;
    for (int32_t k = 0; k < survey.files; ++k) {
        const std::string& name = survey.fileNames[size_t(k)];
        std::memcpy(fresh.names + at, name.c_str(), name.size() + 1);
        fresh.entries[k] = HeldEntry{uint32_t(at),
                                     uint32_t(name.size()),
                                     survey.fileSizes[size_t(k)],
                                     false,
                                     ENTRY_WAITING,
                                     nullptr,
                                     0,
                                     0,
                                     uint32_t(k),
                                     0};
        at += name.size() + 1;
    }
    return true;
}

// The entries in byte order of their names, as the lookups' binary search wants them; order
// gets the row of each file of the archive's order.
void sortEntries(HeldArchive& fresh, std::vector<int32_t>& order) {
    const char* names = fresh.names;
    std::vector<int32_t> rows(size_t(fresh.count));
    for (int32_t k = 0; k < fresh.count; ++k)
        rows[size_t(k)] = k;
    auto nameAt = [&](int32_t k) {
        const HeldEntry& e = fresh.entries[k];
        return std::string_view(names + e.name, e.nameLength);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int32_t a, int32_t b) { return nameAt(a) < nameAt(b); });
    std::vector<HeldEntry> sorted(size_t(fresh.count));
    order.assign(size_t(fresh.count), 0);
    for (int32_t k = 0; k < fresh.count; ++k) {
        sorted[size_t(k)] = fresh.entries[rows[size_t(k)]];
        order[size_t(rows[size_t(k)])] = k;
    }
    std::copy(sorted.begin(), sorted.end(), fresh.entries);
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

// The table becomes what archive holds, with its scene file and that file's folder.
void install(HeldArchive& archive, const HeldArchive& fresh, const ArchiveSurvey& survey) {
    closeArchive(archive);
    archive = fresh;
    archive.folderLength = survey.sceneName.size() - std::strlen("quondata.dk");
    archive.folderLength -= archive.folderLength > 0; // the "/" before the scene file
    archive.scene = exactEntry(archive, survey.sceneName);
    archive.files = SceneFiles{lookUpInArchive, listArchiveFolder, openInArchive, readInArchive,
                               closeInArchive,  forgetUnnamed,     noListings,    nullptr,
                               &archive,        refusedInArchive};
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

// The room for the reading's k-th file: held while the scene may want it.
bool placeFile(void* owner, int32_t k, unsigned char** room, char* reason, size_t reasonSize) {
    auto& r = *static_cast<ArchiveReading*>(owner);
    std::unique_lock<std::mutex> hold(r.lock);
    HeldEntry& e = r.entries[r.order[size_t(k)]];
    *room = nullptr;
    if (e.state != ENTRY_WAITING || (r.namesKnown && !e.used)) {
        // Read already (the scene file, first) or never named: read through, not kept.
        if (e.state == ENTRY_WAITING) e.state = ENTRY_GONE;
        r.came.notify_all();
        return true;
    }
    if (!takeHeldMemory(size_t(e.size))) {
        setReason(reason, reasonSize,
                  "%s expands past the %llu bytes of memory for the scene, with what is read "
                  "before it",
                  r.names + e.name, (unsigned long long)imageMemoryBudget());
        return false;
    }
    e.bytes = static_cast<unsigned char*>(std::malloc(e.size ? size_t(e.size) : 1));
    if (!e.bytes) {
        giveHeldMemory(size_t(e.size));
        setReason(reason, reasonSize, "no memory for %s", r.names + e.name);
        return false;
    }
    e.state = e.size ? ENTRY_ARRIVING : ENTRY_WHOLE;
    *room = e.bytes;
    if (!e.size) r.came.notify_all();
    return true;
}

void fileArrived(void* owner, int32_t k, uint64_t total) {
    auto& r = *static_cast<ArchiveReading*>(owner);
    std::unique_lock<std::mutex> hold(r.lock);
    HeldEntry& e = r.entries[r.order[size_t(k)]];
    e.filled = total;
    if (total == e.size) e.state = ENTRY_WHOLE;
    if (r.namesKnown && !e.used) letGo(e);
    r.came.notify_all();
}

// Inflates into sink, only the k-th file where only is not -1; last: the archive's bytes are
// read no more, and go as they are passed.
bool readOnce(ArchiveReading& r, int32_t only, bool last, ArchiveOutcome& outcome) {
    EntrySink sink{&r, placeFile, fileArrived, only};
    return streamArchive(r.bytes, r.size, last, r.survey, sink, outcome.reason,
                         sizeof outcome.reason);
}

bool isSevenZip(const unsigned char* bytes, size_t size) {
    return size >= 2 && bytes[0] == '7' && bytes[1] == 'z';
}

// Whether the format finds one file without inflating those before it: then the scene file,
// which names the pictures, is read first, and the pictures decode as they come.
bool findsFilesCheaply(const unsigned char* bytes, size_t size) {
    bool gzip = size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    return !gzip && !isSevenZip(bytes, size);
}

// The reading's thread: the scene file first where that is cheap, then every file once.
void runReading(void* owner) {
    auto& r = *static_cast<ArchiveReading*>(owner);
    ArchiveOutcome outcome{true, {}};
    int32_t scene = -1;
    for (int32_t k = 0; k < r.survey.files; ++k)
        if (r.survey.fileNames[size_t(k)] == r.survey.sceneName) scene = k;
    bool ok = true;
    if (!r.inflated && scene >= 0 && findsFilesCheaply(r.bytes, r.size))
        ok = readOnce(r, scene, false, outcome);
    // A 7z, whose scene file 7-Zip packs last, holds every picture's bytes before any is
    // named, its dictionary alive beside them: the packed bytes it has passed go meanwhile.
    // Its packed streams lie in the order its files are read, so it never reads back.
    if (ok && !r.inflated) ok = readOnce(r, -1, isSevenZip(r.bytes, r.size), outcome);
    std::unique_lock<std::mutex> hold(r.lock);
    std::free(r.bytes);
    giveHeldMemory(r.fileHeld);
    r.bytes = nullptr;
    r.fileHeld = 0;
    outcome.opened = ok;
    r.outcome = outcome;
    r.ended = true;
    r.came.notify_all();
}

// A reading over bytes, which it owns once it is started (fileHeld of them from the budget).
ArchiveReading* newReading(unsigned char* bytes, size_t size, size_t fileHeld) {
    auto* r = new ArchiveReading{};
    r->bytes = bytes;
    r->size = size;
    r->fileHeld = fileHeld;
    return r;
}

void giveRoom(unsigned char* bytes, uint64_t size) {
    std::free(bytes);
    giveHeldMemory(size_t(size));
}

// Under the lock, once the table is made: the k-th file of the archive's order, kept beside,
// is whole in its entry where the table's row has its name and size; else its room goes back
// and the reading after the keeping fills the entry.
void linkKept(ArchiveReading& r, int32_t k, const std::string& name, unsigned char* bytes,
              uint64_t size) {
    bool same = k < r.survey.files && r.survey.fileNames[size_t(k)] == name &&
                r.survey.fileSizes[size_t(k)] == size;
    HeldEntry* e = same ? &r.entries[r.order[size_t(k)]] : nullptr;
    if (!e || e->state != ENTRY_WAITING) {
        giveRoom(bytes, size);
        return;
    }
    e->bytes = bytes;
    e->filled = size;
    e->state = ENTRY_WHOLE;
    r.whole += 1;
    if (r.namesKnown && !e->used) letGo(*e);
    r.came.notify_all();
}

// The keeping survey's sink: a file whole, held until the table takes it.
bool keptBeside(void* owner, int32_t k, const std::string& name, unsigned char* bytes,
                uint64_t size) {
    auto& r = *static_cast<ArchiveReading*>(owner);
    std::unique_lock<std::mutex> hold(r.lock);
    if (r.stop.load()) {
        giveRoom(bytes, size);
        return false;
    }
    if (r.linked)
        linkKept(r, k, name, bytes, size);
    else
        r.early.push_back(ArchiveReading::Early{k, name, bytes, size});
    return true;
}

// The reading's thread over a gzip, from the opening's start: every file kept as it inflates
// beside the survey that decides; once the table is made, whatever could not be kept is
// filled as any reading fills. A refused opening ends it and gives back what it kept.
void runKeeping(void* owner) {
    auto& r = *static_cast<ArchiveReading*>(owner);
    KeptSink sink{&r, keptBeside, &r.stop};
    char reason[ARCHIVE_REASON_BYTES];
    bool kept = surveyArchive(r.bytes, r.size, r.keepingRoom, SURVEY_WALKS_OR_KEEPS, r.keeping,
                              reason, sizeof reason, &sink);
    r.keeping = ArchiveSurvey{};
    {
        std::unique_lock<std::mutex> hold(r.lock);
        r.came.wait(hold, [&r] { return r.decided; });
        if (!r.linked) return;
        r.inflated = kept && r.whole == r.survey.files;
    }
    runReading(owner);
}

// Where the survey that decides reads a gzip through (it cannot be walked), its files are kept
// at once by a second reading beside it, on the reading's thread: null where the build has no
// threads or there is nothing to keep into, or for another kind of archive.
ArchiveReading* startKeeping(HeldArchive* archive, unsigned char* bytes, size_t size,
                             size_t fileHeld, size_t room) {
    bool gzip = size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    if (!archive || !gzip || !readingRunsBeside()) return nullptr;
    ArchiveReading* r = newReading(bytes, size, fileHeld);
    r->keepingRoom = room;
    startReadingThread(r->thread, runKeeping, r);
    return r;
}

// The table is made: it takes the files kept so far, and the keeping goes on into it.
void takeKept(ArchiveReading& r) {
    std::unique_lock<std::mutex> hold(r.lock);
    r.linked = true;
    r.decided = true;
    for (const ArchiveReading::Early& e : r.early)
        linkKept(r, e.k, e.name, e.bytes, e.size);
    r.early.clear();
    r.came.notify_all();
}

// The opening refused: the keeping beside it ends, and what it kept goes back (the archive's
// bytes stay the opening's).
void stopKeeping(ArchiveReading*& r) {
    if (!r) return;
    {
        std::unique_lock<std::mutex> hold(r->lock);
        r->stop.store(true);
        r->decided = true;
        r->came.notify_all();
    }
    joinReadingThread(r->thread);
    for (const ArchiveReading::Early& e : r->early)
        giveRoom(e.bytes, e.size);
    delete r;
    r = nullptr;
}

// What archive holds from now on: its table, made from survey (in the archive's order;
// order gets each file's row of the sorted table), or nothing when two files share a name or
// the scene file cannot be looked up.
bool makeTable(HeldArchive& archive, const ArchiveSurvey& survey, std::vector<int32_t>& order,
               ArchiveOutcome& outcome) {
    HeldArchive fresh{};
    if (!allocateBlock(survey, fresh, outcome)) return false;
    sortEntries(fresh, order);
    if (!refuseDuplicates(fresh, outcome)) {
        std::free(fresh.block);
        return false;
    }
    install(archive, fresh, survey);
    if (sceneFileFound(archive, survey, outcome)) return true;
    closeArchive(archive);
    return false;
}

// The reading started over bytes, which it owns from now on (fileHeld of them from the
// budget); label names the archive in its refusals. A keeping begun beside the survey
// (beside) goes on as the reading, and takes the table.
void startReading(HeldArchive& archive, unsigned char* bytes, size_t size, size_t fileHeld,
                  ArchiveSurvey& survey, std::vector<int32_t>& order, const char* label,
                  ArchiveReading* beside) {
    // A keeping holds the bytes already, and may be reading them now.
    ArchiveReading* r = beside ? beside : newReading(bytes, size, fileHeld);
    // Files kept as the survey read them through are whole already: nothing is inflated again.
    for (size_t k = 0; k < survey.kept.size(); ++k) {
        HeldEntry& e = archive.entries[order[k]];
        e.bytes = survey.kept[k];
        e.filled = e.size;
        e.state = ENTRY_WHOLE;
    }
    if (!beside) r->inflated = !survey.kept.empty() || survey.files == 0;
    survey.kept.clear();
    r->survey = std::move(survey);
    r->order = std::move(order);
    r->entries = archive.entries;
    r->names = archive.names;
    r->label = label;
    archive.reading = r;
    if (beside)
        takeKept(*r);
    else
        startReadingThread(r->thread, runReading, r);
}

// The headers' checks over the bytes, then (into archive) the table made and the reading
// started, which owns bytes from then on; the checks alone when archive is null (a test of
// the archive that keeps nothing), every entry read through.
ArchiveOutcome openOver(HeldArchive* archive, unsigned char* bytes, size_t size, size_t budget,
                        size_t fileHeld, const char* label) {
    ArchiveOutcome outcome{false, {}};
    ArchiveSurvey survey;
    std::vector<int32_t> order;
    size_t already = fileHeld + imageMemoryInUse() - heldMemoryInUse();
    size_t room = budget > already ? budget - already : 0;
    ArchiveReading* beside = startKeeping(archive, bytes, size, fileHeld, room);
    SurveyReading how = archive && !beside ? SURVEY_WALKS_OR_KEEPS : SURVEY_WALKS;
    bool walked =
        surveyArchive(bytes, size, room, how, survey, outcome.reason, sizeof outcome.reason);
    bool made = walked && archive && makeTable(*archive, survey, order, outcome);
    if (!made) {
        stopKeeping(beside);
        giveKept(survey);
        // A refusal found in the headers alone, or in the table they make, is looked for
        // again with every entry read through: damage before it is named first, as always.
        // A survey that read every file through has looked already.
        ArchiveOutcome whole{walked && survey.readThrough, {}};
        ArchiveSurvey read;
        if (!whole.opened)
            whole.opened = surveyArchive(bytes, size, room, SURVEY_READS_THROUGH, read,
                                         whole.reason, sizeof whole.reason);
        if (!whole.opened || !archive) {
            outcome = whole;
        } else if (!walked) {
            // Headers that claim more than their files hold: the sizes read stand.
            survey = std::move(read);
            made = makeTable(*archive, survey, order, outcome);
        }
    }
    if (!made) {
        std::free(bytes);
        giveHeldMemory(fileHeld);
        return outcome;
    }
    startReading(*archive, bytes, size, fileHeld, survey, order, label, beside);
    outcome.opened = true;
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
    // The archive's own bytes come from the budget for as long as they are held.
    bool held = takeHeldMemory(size);
    auto* bytes = held ? static_cast<unsigned char*>(std::malloc(size ? size : 1)) : nullptr;
    bool whole = bytes && readAllOfSceneFile(file, bytes);
    closeSceneFile(file);
    if (!whole) {
        refuse(outcome, bytes ? "cannot be read" : "no memory to read the archive");
        std::free(bytes);
        if (held) giveHeldMemory(size);
        return outcome;
    }
    return openOver(archive, bytes, size, budget, size, path);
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

ArchiveOutcome startArchiveFile(HeldArchive& archive, const char* path, size_t budget) {
    return openPath(&archive, path, budget);
}

ArchiveOutcome finishArchive(HeldArchive& archive) {
    if (!archive.reading) return ArchiveOutcome{archive.block != nullptr, {}};
    joinReadingThread(archive.reading->thread);
    ArchiveOutcome outcome = archive.reading->outcome;
    if (!outcome.opened) closeArchive(archive);
    return outcome;
}

ArchiveOutcome openArchiveFile(HeldArchive& archive, const char* path, size_t budget) {
    ArchiveOutcome outcome = startArchiveFile(archive, path, budget);
    return outcome.opened ? finishArchive(archive) : outcome;
}

ArchiveOutcome openArchiveBytes(HeldArchive& archive, const unsigned char* bytes, size_t size,
                                size_t budget) {
    // A copy: the reading outlives the caller's bytes.
    auto* copy = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (!copy) return ArchiveOutcome{false, "no memory to read the archive"};
    std::memcpy(copy, bytes, size);
    ArchiveOutcome outcome = openOver(&archive, copy, size, budget, 0, "");
    return outcome.opened ? finishArchive(archive) : outcome;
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
    size_t bytes = archive.blockBytes;
    for (int32_t k = 0; k < archive.count; ++k)
        if (archive.entries[k].bytes) bytes += size_t(archive.entries[k].size);
    return bytes;
}

void closeArchive(HeldArchive& archive) {
    if (ArchiveReading* r = archive.reading) {
        joinReadingThread(r->thread);
        for (int32_t k = 0; k < archive.count; ++k) {
            HeldEntry& e = archive.entries[k];
            if (!e.bytes) continue;
            std::free(e.bytes);
            giveHeldMemory(size_t(e.size));
        }
        delete r;
    }
    std::free(archive.block);
    // Its files stay as they are: they may still be chosen, and then find nothing.
    SceneFiles files = archive.files;
    archive = HeldArchive{};
    archive.files = files;
}
