// Reading an archive's bytes with libarchive: each entry checked, then measured or copied.
#include "archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "archive/archive_files.h"
#include "archive/entry_names.h"
#include "archive/passing_bytes.h"
#include "archive/reading_locale.h"
#include "archive/scene_formats.h"
#include "archive/seven_zip_count.h"
#include "files/name_match.h"
#include "names/names.h"
#include "pixels/image_memory.h"

namespace {

constexpr size_t SURVEY_CHUNK = 64 * 1024;

// Calls each with every record of a zip's central directory, whose entries each begin with
// this signature, until it gives false. Bytes inside a packed file may look like one: what
// each learns is checked against the library's own entries.
template <typename Each>
void eachZipDirectoryRecord(const unsigned char* bytes, size_t size, Each each) {
    static const unsigned char SIGNATURE[] = {'P', 'K', 1, 2};
    for (size_t at = 0; at + 4 <= size; ++at) {
        const void* hit = std::memchr(bytes + at, 'P', size - at - 3);
        if (!hit) break;
        at = size_t(static_cast<const unsigned char*>(hit) - bytes);
        if (std::memcmp(bytes + at, SIGNATURE, 4) == 0 && !each(at)) return;
    }
}

// An archive that lists more entries than we hold is refused before the library reads its
// central directory, which it keeps whole.
bool tooManyZipEntries(const unsigned char* bytes, size_t size) {
    int64_t found = 0;
    eachZipDirectoryRecord(bytes, size, [&](size_t) { return ++found <= MAX_ARCHIVE_ENTRIES; });
    return found > MAX_ARCHIVE_ENTRIES;
}

// The names a zip's directory marks as UTF-8 (general purpose bit 11), sorted. The library
// gives a marked name as wide characters, which hold it on every system; its multibyte form
// is the ANSI code page's on Windows, which may not hold it.
std::vector<std::string> zipUtf8Names(const unsigned char* bytes, size_t size) {
    std::vector<std::string> names;
    bool zip = size >= 4 && std::memcmp(bytes, "PK", 2) == 0;
    auto field = [bytes](size_t at) { return size_t(bytes[at]) | size_t(bytes[at + 1]) << 8; };
    if (zip)
        eachZipDirectoryRecord(bytes, size, [&](size_t at) {
            if (at + 46 > size) return false;
            size_t length = field(at + 28);
            if ((field(at + 8) & 0x800) && at + 46 + length <= size)
                names.emplace_back(reinterpret_cast<const char*>(bytes + at + 46), length);
            return names.size() <= size_t(MAX_ARCHIVE_ENTRIES);
        });
    std::sort(names.begin(), names.end());
    return names;
}

// An lzh carries no mark of its names' encoding, and the library takes them only as the
// system's (UTF-8 while we read on Linux, the ANSI code page on Windows) or as a charset it
// is given: UTF-8 first, as lha writes them on Linux and macOS, then code page 932, in which
// most were written (on Japanese Windows), then 1252. The first that reads every header is
// taken, and the names are taken in UTF-8 from it; anything else is read as it comes.
const char* const LZH_CHARSETS[] = {"UTF-8", "CP932", "CP1252"};
constexpr int32_t NO_CHARSET = -1; // not an lzh, or one that no charset reads
constexpr int32_t UNDECIDED = -2;  // the first reading decides
constexpr int32_t CHARSETS = int32_t(std::size(LZH_CHARSETS));

// What the survey counts as it reads every file through, or walks its headers.
struct Surveying {
    ArchiveSurvey* survey;
    size_t budget;
    bool headersOnly;
    bool keep;                        // each file's bytes kept as they are read through
    KeptSink* handOver;               // where each kept file goes, or null to keep them here
    std::vector<unsigned char> chunk; // each file's bytes pass through it and are dropped
};

// Where the one reading puts every file, and how far it has come.
struct Filling {
    const ArchiveSurvey* survey;
    EntrySink* sink;
    int32_t files;
    std::vector<unsigned char> chunk; // a file read through unkept
};

// One reading of an archive's bytes, from the library's opening to its end: made by the
// survey or the filling that reads, and passed to every step, so that two readings (on two
// threads, or one inside another) share nothing.
struct Reading {
    const unsigned char* bytes;
    size_t size;
    archive* a;         // the library's handle while the reading runs
    int32_t lzhCharset; // of LZH_CHARSETS: an lzh's names read in it and taken in UTF-8
    ReadingLocale locale;
    char* reason;
    size_t reasonSize;
    std::vector<std::string> zipUtf8; // the names a zip marks as UTF-8
    Surveying surveying;              // the first reading's
    Filling filling;                  // the second's
    PassingBytes* passing;            // the bytes' last reading gives back what it passed
};

// What a reading does with each file entry: false with the reason to stop.
using FileStep = bool (*)(Reading& r, const std::string& name, archive_entry* entry);

// A reading of the formats that scenes come in (newSceneArchiveReader). An lzh's names are
// read in the charset when one is given. An opening that fails shows in the first header's status,
// which tells an unknown format from damage. The bytes' last reading is handed them by passing.
archive* openReading(const unsigned char* bytes, size_t size, int32_t charset,
                     PassingBytes* passing = nullptr) {
    archive* a = newSceneArchiveReader();
    if (!a) return nullptr;
    if (charset >= 0) archive_read_set_format_option(a, "lha", "hdrcharset", LZH_CHARSETS[charset]);
    if (passing)
        openPassing(a, *passing);
    else
        archive_read_open_memory(a, bytes, size);
    return a;
}

// An entry's name in UTF-8, from the wide characters the library made of it (an lzh's in the
// charset it was given, a 7z's or a marked zip name's from Unicode): its multibyte form may
// fail on Windows where the wide one does not. Empty when there is none, or when it holds the
// replacement character that a conversion which does not fail puts for what it cannot read.
std::string wideName(archive_entry* entry) {
    const wchar_t* wide = archive_entry_pathname_w(entry);
    std::string name = wide ? wideToUtf8(wide) : std::string();
    return name.find("\xEF\xBF\xBD") == std::string::npos ? name : std::string();
}

// Whether every header reads with its names in the charset: a reading of the headers alone,
// inside the reading that asks.
bool allHeadersRead(const unsigned char* bytes, size_t size, int32_t charset) {
    archive* a = openReading(bytes, size, charset);
    if (!a) return false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    for (int32_t k = 0; k <= MAX_ARCHIVE_ENTRIES && status >= ARCHIVE_WARN; ++k) {
        if ((status = archive_read_next_header(a, &entry)) == ARCHIVE_EOF) break;
        if (status >= ARCHIVE_WARN && wideName(entry).empty()) status = ARCHIVE_FATAL;
    }
    archive_read_free(a);
    return status == ARCHIVE_EOF;
}

// The charset of LZH_CHARSETS that reads every header of an lzh; NO_CHARSET for another
// kind of archive, or an lzh that none reads (its damage then shows as it is read).
int32_t lzhCharsetOf(const unsigned char* bytes, size_t size) {
    bool lzh = size > 7 && bytes[2] == '-' && bytes[3] == 'l' && bytes[6] == '-';
    for (int32_t k = 0; lzh && k < CHARSETS; ++k)
        if (allHeadersRead(bytes, size, k)) return k;
    return NO_CHARSET;
}

// Why the library stopped. It says nothing when it asks for more bytes than are left of an
// archive that ends too soon (a zip cut inside an entry's header): stopped that close to the
// end, the archive was cut short.
const char* libraryReason(const Reading& r) {
    constexpr int64_t HEADER_READ = 4096; // more than the library asks for ahead of a header
    const char* text = archive_error_string(r.a);
    if (text) return text;
    int64_t taken = archive_filter_bytes(r.a, -1);
    return taken >= 0 && int64_t(r.size) - taken < HEADER_READ ? "cut short" : "unknown fault";
}

// Checks the entry itself: a link, something other than a file or folder, a name outside
// the archive and an encrypted entry are refused; folders are skipped.
bool acceptable(Reading& r, archive_entry* entry, std::string& name, bool& isFile) {
    // Names are bytes, as in a folder: those the archive holds, or its UTF-8 where it says
    // the name is Unicode (a 7z's, a zip's marked name), or an lzh's read in its charset.
    bool lzh = r.lzhCharset >= 0;
    bool sevenZip = (archive_format(r.a) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_7ZIP;
    std::string wide = lzh || sevenZip || !r.zipUtf8.empty() ? wideName(entry) : std::string();
    bool unicode =
        lzh || (!wide.empty() &&
                (sevenZip || std::binary_search(r.zipUtf8.begin(), r.zipUtf8.end(), wide)));
    const char* raw = unicode ? wide.c_str() : archive_entry_pathname(entry);
    if (!raw) raw = archive_entry_pathname_utf8(entry);
    if (!raw) {
        setReason(r.reason, r.reasonSize, "an entry's name cannot be read");
        return false;
    }
    EntryNameKind kind = normalEntryName(raw, name);
    if (kind == ENTRY_OUTSIDE) {
        setReason(r.reason, r.reasonSize, "%s names a place outside the archive", raw);
        return false;
    }
    mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_hardlink(entry)) {
        setReason(r.reason, r.reasonSize, "%s is a link; a scene holds plain files only", raw);
        return false;
    }
    isFile = type == AE_IFREG && kind == ENTRY_FILE_NAME;
    if (type != AE_IFREG && type != AE_IFDIR) {
        setReason(r.reason, r.reasonSize, "%s is not a plain file", raw);
        return false;
    }
    if (archive_entry_is_encrypted(entry)) {
        setReason(r.reason, r.reasonSize, "%s is encrypted", raw);
        return false;
    }
    return true;
}

// The loop over the headers of one reading, with step for every file; the reading's handle
// and locale are given back however it ends.
bool readHeaders(Reading& r, FileStep step) {
    if (r.lzhCharset == UNDECIDED) r.lzhCharset = lzhCharsetOf(r.bytes, r.size);
    r.zipUtf8 = zipUtf8Names(r.bytes, r.size);
    r.a = openReading(r.bytes, r.size, r.lzhCharset, r.passing);
    if (!r.a) {
        setReason(r.reason, r.reasonSize, "no memory to read the archive");
        return false;
    }
    bool ok = true;
    int32_t entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(r.a, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            bool unknown = archive_format(r.a) == 0;
            if (unknown)
                setReason(r.reason, r.reasonSize, "not an archive that dolvan reads (%s)",
                          "zip, lzh, 7z, tar or tar.gz");
            else
                setReason(r.reason, r.reasonSize, "damaged archive: %s", libraryReason(r));
            ok = false;
            break;
        }
        if (++entries == 1 && r.passing) startLettingGo(*r.passing);
        if (entries > MAX_ARCHIVE_ENTRIES) {
            setReason(r.reason, r.reasonSize, "holds more than %d entries", MAX_ARCHIVE_ENTRIES);
            ok = false;
            break;
        }
        std::string name;
        bool isFile = false;
        ok = acceptable(r, entry, name, isFile) && (!isFile || step(r, name, entry));
        if (!ok) break;
    }
    archive_read_free(r.a);
    r.a = nullptr;
    return ok;
}

// One whole reading, in the thread's UTF-8 for the library's names while it runs.
bool readEntries(Reading& r, FileStep step) {
    r.locale = startReadingLocale();
    bool ok = readHeaders(r, step);
    endReadingLocale(r.locale);
    return ok;
}

// Why reading an entry's bytes failed, as one line.
bool entryFault(Reading& r, const std::string& name) {
    setReason(r.reason, r.reasonSize, "%s cannot be read: %s", name.c_str(), libraryReason(r));
    return false;
}

void noteSceneFile(ArchiveSurvey& s, const std::string& name) {
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    if (!sameIgnoringCase(last.c_str(), "quondata.dk")) return;
    int32_t depth = nameDepth(name);
    auto folderOf = [](const std::string& n) { return n.substr(0, n.size() - 11); };
    if (s.sceneName.empty() || depth < s.sceneDepth) {
        s.sceneName = name;
        s.sceneDepth = depth;
        s.sameDepth.clear();
    } else if (depth == s.sceneDepth && folderOf(name) != folderOf(s.sceneName)) {
        if (!s.sameDepth.empty()) s.sameDepth += ", ";
        s.sameDepth += name;
    }
}

// A kept file's room given back; kept becomes null.
void dropKept(unsigned char*& kept, uint64_t size) {
    if (!kept) return;
    std::free(kept);
    giveHeldMemory(size_t(size));
    kept = nullptr;
}

bool surveyFile(Reading& r, const std::string& name, archive_entry* entry) {
    Surveying& w = r.surveying;
    ArchiveSurvey& s = *w.survey;
    uint64_t held = s.dataBytes + s.nameBytes + (s.files + 1) * sizeof(HeldEntry);
    uint64_t room = w.budget > held ? w.budget - held : 0;
    if (archive_entry_size_is_set(entry) && uint64_t(archive_entry_size(entry)) > room) {
        setReason(r.reason, r.reasonSize,
                  "%s claims %lld bytes, more than the %llu bytes of memory "
                  "left for the scene",
                  name.c_str(), (long long)archive_entry_size(entry), (unsigned long long)room);
        return false;
    }
    // The name is held beside the bytes: files of no bytes pass the budget by their names
    // alone, and are refused before anything is read.
    uint64_t nameBytes = name.size() + 1;
    uint64_t size = 0;
    // The header's own size stands for the bytes where the bytes need not be read: the one
    // reading later holds each file to it.
    bool walk = w.headersOnly && archive_entry_size_is_set(entry);
    if (walk) size = uint64_t(archive_entry_size(entry));
    if (walk && size + nameBytes > room) {
        setReason(r.reason, r.reasonSize,
                  "%s expands past the %llu bytes of memory for the "
                  "scene, with what is read before it",
                  name.c_str(), (unsigned long long)w.budget);
        return false;
    }
    // Where the bytes are read through anyway they may be kept, into a room of the size the
    // header gives; one file that reads otherwise keeps none.
    unsigned char* kept = nullptr;
    uint64_t claimed = archive_entry_size_is_set(entry) ? uint64_t(archive_entry_size(entry)) : 0;
    bool keeping = !walk && w.keep && archive_entry_size_is_set(entry) && takeHeldMemory(claimed);
    if (keeping) kept = static_cast<unsigned char*>(std::malloc(claimed ? claimed : 1));
    if (keeping && !kept) giveHeldMemory(claimed);
    for (; !walk;) {
        if (w.handOver && w.handOver->stop->load(std::memory_order_relaxed)) {
            dropKept(kept, claimed);
            setReason(r.reason, r.reasonSize, "stopped");
            return false;
        }
        if (size + nameBytes > room) {
            dropKept(kept, claimed);
            setReason(r.reason, r.reasonSize,
                      "%s expands past the %llu bytes of memory for the "
                      "scene, with what is read before it",
                      name.c_str(), (unsigned long long)w.budget);
            return false;
        }
        bool into = kept && size < claimed;
        size_t ask =
            into ? size_t(std::min<uint64_t>(claimed - size, SURVEY_CHUNK)) : w.chunk.size();
        la_ssize_t got = archive_read_data(r.a, into ? kept + size : w.chunk.data(), ask);
        if (got < 0) {
            dropKept(kept, claimed);
            return entryFault(r, name);
        }
        if (got == 0) break;
        size += uint64_t(got);
    }
    if (kept && size != claimed) dropKept(kept, claimed);
    if (w.handOver && kept && !w.handOver->kept(w.handOver->owner, s.files, name, kept, size)) {
        setReason(r.reason, r.reasonSize, "stopped");
        return false;
    }
    if (w.keep && !walk && !w.handOver) s.kept.push_back(kept);
    s.files += 1;
    s.dataBytes += size;
    s.nameBytes += nameBytes;
    s.fileNames.push_back(name);
    s.fileSizes.push_back(size);
    // A survey that hands its files over decides nothing: the scene file is the other's to
    // find (by the scene's encoding, which the loading may set meanwhile).
    if (!w.handOver) noteSceneFile(s, name);
    return true;
}

bool differs(Reading& r, const std::string& name) {
    setReason(r.reason, r.reasonSize, "damaged archive: %s reads differently from its header",
              name.c_str());
    return false;
}

// One file inflated once, into the room the sink gives it (or a chunk, when unkept), the
// sink hearing of every stretch as it comes.
bool fillFile(Reading& r, const std::string& name, archive_entry*) {
    Filling& f = r.filling;
    const ArchiveSurvey& s = *f.survey;
    int32_t k = f.files;
    if (k >= s.files || s.fileNames[size_t(k)] != name) return differs(r, name);
    if (f.sink->only >= 0 && k != f.sink->only) {
        f.files += 1; // passed over: the library skips its bytes with the next header
        return true;
    }
    uint64_t size = s.fileSizes[size_t(k)];
    unsigned char* room = nullptr;
    if (!f.sink->place(f.sink->owner, k, &room, r.reason, r.reasonSize)) return false;
    uint64_t total = 0;
    for (;;) {
        // A file that gives more than its header said is damaged: one byte past is enough
        // to know, and lands in the chunk.
        uint64_t left = size - total;
        bool kept = room && left > 0;
        size_t ask = kept ? size_t(std::min<uint64_t>(left, SURVEY_CHUNK)) : f.chunk.size();
        unsigned char* into = kept ? room + total : f.chunk.data();
        la_ssize_t got = archive_read_data(r.a, into, ask);
        if (got < 0) return entryFault(r, name);
        if (got == 0) break;
        total += uint64_t(got);
        if (total > size) return differs(r, name);
        if (room) f.sink->arrived(f.sink->owner, k, total);
    }
    if (total != size) return differs(r, name);
    f.files += 1;
    return true;
}

} // namespace

void setReason(char* reason, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, size, format, args);
    va_end(args);
    // One line, whatever an entry's name or the library's message holds.
    for (char* p = reason; *p; ++p)
        if (*p == '\n' || *p == '\r') *p = ' ';
}

void giveKept(ArchiveSurvey& survey) {
    for (size_t k = 0; k < survey.kept.size(); ++k)
        dropKept(survey.kept[k], survey.fileSizes[k]);
    survey.kept.clear();
}

bool surveyArchive(const unsigned char* bytes, size_t size, size_t budget, SurveyReading how,
                   ArchiveSurvey& survey, char* reason, size_t reasonSize, KeptSink* handOver) {
    survey = ArchiveSurvey{0, 0, 0, std::string(), 0, std::string(), NO_CHARSET, {}, {}, {}, false};
    bool headersOnly = how != SURVEY_READS_THROUGH;
    // The library sets aside room for every entry a zip's directory or a 7z's header lists
    // before it reads one: such an archive is refused on its own count first.
    SevenZipHeader sevenZip = sevenZipHeader(bytes, size);
    if (tooManyZipEntries(bytes, size) || sevenZip.files > MAX_ARCHIVE_ENTRIES) {
        setReason(reason, reasonSize, "holds more than %d entries", MAX_ARCHIVE_ENTRIES);
        return false;
    }
    // Nor is a 7z's header read that says it is longer than the bytes after it, or that it
    // unpacks past the budget: a list in it could claim as much.
    if (sevenZip.runsPastEnd) {
        setReason(reason, reasonSize, "damaged archive: its header runs past its end");
        return false;
    }
    if (sevenZip.unpacked > budget) {
        setReason(reason, reasonSize,
                  "its header expands past the %llu bytes of memory for the scene",
                  (unsigned long long)budget);
        return false;
    }
    // A gzip's headers lie inside what it packs: they cannot be walked without inflating.
    bool gzip = size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
    Reading r{bytes, size, nullptr, UNDECIDED, {}, reason, reasonSize, {}, {}, {}, nullptr};
    r.surveying = Surveying{&survey,
                            budget,
                            headersOnly && !gzip,
                            how == SURVEY_WALKS_OR_KEEPS && gzip,
                            handOver,
                            std::vector<unsigned char>(SURVEY_CHUNK)};
    bool ok = readEntries(r, surveyFile);
    survey.lzhCharset = r.lzhCharset;
    survey.readThrough = !r.surveying.headersOnly;
    // All or none: one file not kept is inflated again with the others.
    if (!ok || std::find(survey.kept.begin(), survey.kept.end(), nullptr) != survey.kept.end())
        giveKept(survey);
    if (!ok || handOver) return ok;
    if (survey.sceneName.empty()) {
        giveKept(survey);
        setReason(reason, reasonSize, "holds no scene file (quondata.dk)");
        return false;
    }
    if (!survey.sameDepth.empty()) {
        giveKept(survey);
        setReason(reason, reasonSize, "holds several scene files at the same depth: %s, %s",
                  survey.sceneName.c_str(), survey.sameDepth.c_str());
        return false;
    }
    return true;
}

bool streamArchive(unsigned char* bytes, size_t size, bool last, const ArchiveSurvey& survey,
                   EntrySink& sink, char* reason, size_t reasonSize) {
    PassingBytes passing{bytes, size, 0, 0, 0, 0, 0, false};
    Reading r{bytes, size, nullptr, survey.lzhCharset,        {}, reason, reasonSize,
              {},    {},   {},      last ? &passing : nullptr};
    r.filling = Filling{&survey, &sink, 0, std::vector<unsigned char>(SURVEY_CHUNK)};
    if (!readEntries(r, fillFile)) return false;
    if (r.filling.files == survey.files) return true;
    setReason(reason, reasonSize, "damaged archive: it read differently the second time");
    return false;
}
