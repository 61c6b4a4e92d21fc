// Reading an archive's bytes with libarchive: each entry checked, then measured or copied.
#include "archive/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "archive/archive_files.h"
#include "archive/entry_names.h"
#include "files/name_match.h"
#include "names/names.h"

namespace {

constexpr size_t SURVEY_CHUNK = 64 * 1024;

// An archive that lists more entries than we hold is refused before the library reads its
// central directory, which it keeps whole: a zip's entries each begin with this signature.
bool tooManyZipEntries(const unsigned char* bytes, size_t size) {
    static const unsigned char SIGNATURE[] = {'P', 'K', 1, 2};
    int64_t found = 0;
    for (size_t at = 0; at + 4 <= size; ++at) {
        const void* hit = std::memchr(bytes + at, 'P', size - at - 3);
        if (!hit) break;
        at = size_t(static_cast<const unsigned char*>(hit) - bytes);
        if (std::memcmp(bytes + at, SIGNATURE, 4) == 0 && ++found > MAX_ARCHIVE_ENTRIES)
            return true;
    }
    return false;
}

// The formats that scenes come in, and no others: never a format that names files on disk
// (mtree) or a filter that runs another program. An lzh's names are read in charset when
// one is given.
archive* openReading(const unsigned char* bytes, size_t size, const char* charset) {
    archive* a = archive_read_new();
    if (!a) return nullptr;
    archive_read_support_format_zip(a);
    archive_read_support_format_lha(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_tar(a);
    archive_read_support_filter_gzip(a);
    if (charset) archive_read_set_format_option(a, "lha", "hdrcharset", charset);
    if (archive_read_open_memory(a, bytes, size) != ARCHIVE_OK) return a;
    return a;
}

// An entry's name in UTF-8, from the wide characters the library made of it in the charset
// it was given: its own UTF-8 form may fail on Windows where the wide one does not. Empty
// when there is none, or when it holds the replacement character that a conversion which
// does not fail puts for what it cannot read.
std::string lzhName(archive_entry* entry) {
    const wchar_t* wide = archive_entry_pathname_w(entry);
    std::string name = wide ? wideToUtf8(wide) : std::string();
    return name.find("\xEF\xBF\xBD") == std::string::npos ? name : std::string();
}

// Whether every header reads with its names in charset.
bool allHeadersRead(const unsigned char* bytes, size_t size, const char* charset) {
    archive* a = openReading(bytes, size, charset);
    if (!a) return false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    for (int32_t k = 0; k <= MAX_ARCHIVE_ENTRIES && status >= ARCHIVE_WARN; ++k) {
        if ((status = archive_read_next_header(a, &entry)) == ARCHIVE_EOF) break;
        if (status >= ARCHIVE_WARN && lzhName(entry).empty()) status = ARCHIVE_FATAL;
    }
    archive_read_free(a);
    return status == ARCHIVE_EOF;
}

// An lzh carries no mark of its names' encoding, and the library takes them only as the
// system's (UTF-8 while we read on Linux, the ANSI code page on Windows) or as a charset it
// is given: UTF-8 first, then code page 932, in which most were written (on Japanese
// Windows), then 1252. The first that reads every header is taken, and the names are taken
// in UTF-8 from it; anything else is read as it comes.
const char* const LZH_CHARSETS[] = {"UTF-8", "CP932", "CP1252"};
bool lzhNamesInUtf8;

archive* startReading(const unsigned char* bytes, size_t size) {
    bool lzh = size > 7 && bytes[2] == '-' && bytes[3] == 'l' && bytes[6] == '-';
    const char* charset = nullptr;
    for (const char* candidate : LZH_CHARSETS)
        if (lzh && !charset && allHeadersRead(bytes, size, candidate)) charset = candidate;
    lzhNamesInUtf8 = charset != nullptr;
    return openReading(bytes, size, charset);
}

const char* libraryReason(archive* a) {
    const char* text = archive_error_string(a);
    return text ? text : "unknown fault";
}

// What one reading does with each file entry: false with the reason to stop.
struct Visitor {
    bool (*file)(void* owner, archive* a, const std::string& name, archive_entry* entry,
                 char* reason, size_t reasonSize);
    void* owner;
};

// Checks the entry itself: a link, something other than a file or folder, a name outside
// the archive and an encrypted entry are refused; folders are skipped.
bool acceptable(archive_entry* entry, std::string& name, bool& isFile, char* reason,
                size_t reasonSize) {
    // Names are bytes, as in a folder: those the archive holds, or its UTF-8 where it says
    // the name is UTF-8 (which the C locale cannot take in).
    std::string lzh = lzhNamesInUtf8 ? lzhName(entry) : std::string();
    const char* raw = lzhNamesInUtf8 ? lzh.c_str() : archive_entry_pathname(entry);
    if (!raw) raw = archive_entry_pathname_utf8(entry);
    if (!raw) {
        setReason(reason, reasonSize, "an entry's name cannot be read");
        return false;
    }
    EntryNameKind kind = normalEntryName(raw, name);
    if (kind == ENTRY_OUTSIDE) {
        setReason(reason, reasonSize, "%s names a place outside the archive", raw);
        return false;
    }
    mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFLNK || archive_entry_hardlink(entry)) {
        setReason(reason, reasonSize, "%s is a link; a scene holds plain files only", raw);
        return false;
    }
    isFile = type == AE_IFREG && kind == ENTRY_FILE_NAME;
    if (type != AE_IFREG && type != AE_IFDIR) {
        setReason(reason, reasonSize, "%s is not a plain file", raw);
        return false;
    }
    if (archive_entry_is_encrypted(entry)) {
        setReason(reason, reasonSize, "%s is encrypted", raw);
        return false;
    }
    return true;
}

// In the C locale the library cannot give a name that the archive marks as UTF-8 (zip's
// flag, 7z's UTF-16) when it holds other characters than ASCII: while reading, multibyte text
// is UTF-8. Names stored without such a mark still come as the bytes they are.
struct Utf8Text {
    std::string saved;
    Utf8Text() {
        const char* now = std::setlocale(LC_CTYPE, nullptr);
        saved = now ? now : "C";
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~Utf8Text() { std::setlocale(LC_CTYPE, saved.c_str()); }
};

bool readEntries(const unsigned char* bytes, size_t size, const Visitor& visit, char* reason,
                 size_t reasonSize) {
    Utf8Text utf8;
    archive* a = startReading(bytes, size);
    if (!a) {
        setReason(reason, reasonSize, "no memory to read the archive");
        return false;
    }
    bool ok = true;
    int32_t entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            bool unknown = archive_format(a) == 0;
            if (unknown)
                setReason(reason, reasonSize, "not an archive that dolvan reads (%s)",
                          "zip, lzh, 7z, tar or tar.gz");
            else
                setReason(reason, reasonSize, "damaged archive: %s", libraryReason(a));
            ok = false;
            break;
        }
        if (++entries > MAX_ARCHIVE_ENTRIES) {
            setReason(reason, reasonSize, "holds more than %d entries", MAX_ARCHIVE_ENTRIES);
            ok = false;
            break;
        }
        std::string name;
        bool isFile = false;
        ok = acceptable(entry, name, isFile, reason, reasonSize) &&
             (!isFile || visit.file(visit.owner, a, name, entry, reason, reasonSize));
        if (!ok) break;
    }
    archive_read_free(a);
    return ok;
}

// Why reading an entry's bytes failed, as one line.
bool entryFault(archive* a, const std::string& name, char* reason, size_t reasonSize) {
    setReason(reason, reasonSize, "%s cannot be read: %s", name.c_str(), libraryReason(a));
    return false;
}

struct Surveying {
    ArchiveSurvey* survey;
    size_t budget;
    unsigned char chunk[SURVEY_CHUNK];
};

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

bool surveyFile(void* owner, archive* a, const std::string& name, archive_entry* entry,
                char* reason, size_t reasonSize) {
    Surveying& w = *static_cast<Surveying*>(owner);
    ArchiveSurvey& s = *w.survey;
    uint64_t held = s.dataBytes + s.nameBytes + (s.files + 1) * sizeof(HeldEntry);
    uint64_t room = w.budget > held ? w.budget - held : 0;
    if (archive_entry_size_is_set(entry) && uint64_t(archive_entry_size(entry)) > room) {
        setReason(reason, reasonSize,
                  "%s claims %lld bytes, more than the %llu bytes of memory "
                  "left for the scene",
                  name.c_str(), (long long)archive_entry_size(entry), (unsigned long long)room);
        return false;
    }
    uint64_t size = 0;
    for (;;) {
        la_ssize_t got = archive_read_data(a, w.chunk, SURVEY_CHUNK);
        if (got < 0) return entryFault(a, name, reason, reasonSize);
        if (got == 0) break;
        size += uint64_t(got);
        if (size + name.size() + 1 > room) {
            setReason(reason, reasonSize,
                      "%s expands past the %llu bytes of memory for the "
                      "scene, with what is read before it",
                      name.c_str(), (unsigned long long)w.budget);
            return false;
        }
    }
    s.files += 1;
    s.dataBytes += size;
    s.nameBytes += name.size() + 1;
    noteSceneFile(s, name);
    return true;
}

struct Filling {
    const ArchiveSurvey* survey;
    HeldEntry* entries;
    char* names;
    unsigned char* data;
    int32_t files;
    uint64_t nameBytes;
    uint64_t dataBytes;
};

bool fillFile(void* owner, archive* a, const std::string& name, archive_entry*, char* reason,
              size_t reasonSize) {
    Filling& f = *static_cast<Filling*>(owner);
    const ArchiveSurvey& s = *f.survey;
    if (f.files >= s.files || f.nameBytes + name.size() + 1 > s.nameBytes)
        return entryFault(a, name, reason, reasonSize);
    HeldEntry& e = f.entries[f.files];
    e = HeldEntry{uint32_t(f.nameBytes), uint32_t(name.size()), f.dataBytes, 0, false};
    std::memcpy(f.names + f.nameBytes, name.c_str(), name.size() + 1);
    for (;;) {
        uint64_t room = s.dataBytes - f.dataBytes;
        // The bytes read the second time must be those measured the first time.
        unsigned char spare;
        unsigned char* into = room ? f.data + f.dataBytes : &spare;
        la_ssize_t got = archive_read_data(a, into, room ? size_t(room) : 1);
        if (got < 0 || uint64_t(got) > room) return entryFault(a, name, reason, reasonSize);
        if (got == 0) break;
        f.dataBytes += uint64_t(got);
        e.size += uint64_t(got);
    }
    f.files += 1;
    f.nameBytes += name.size() + 1;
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

bool surveyArchive(const unsigned char* bytes, size_t size, size_t budget, ArchiveSurvey& survey,
                   char* reason, size_t reasonSize) {
    survey = ArchiveSurvey{0, 0, 0, std::string(), 0, std::string()};
    if (tooManyZipEntries(bytes, size)) {
        setReason(reason, reasonSize, "holds more than %d entries", MAX_ARCHIVE_ENTRIES);
        return false;
    }
    static Surveying surveying; // its chunk is large: kept out of the stack
    surveying.survey = &survey;
    surveying.budget = budget;
    if (!readEntries(bytes, size, Visitor{surveyFile, &surveying}, reason, reasonSize))
        return false;
    if (survey.sceneName.empty()) {
        setReason(reason, reasonSize, "holds no scene file (quondata.dk)");
        return false;
    }
    if (!survey.sameDepth.empty()) {
        setReason(reason, reasonSize, "holds several scene files at the same depth: %s, %s",
                  survey.sceneName.c_str(), survey.sameDepth.c_str());
        return false;
    }
    return true;
}

bool fillArchive(const unsigned char* bytes, size_t size, const ArchiveSurvey& survey,
                 HeldEntry* entries, char* names, unsigned char* data, char* reason,
                 size_t reasonSize) {
    Filling filling{&survey, entries, names, data, 0, 0, 0};
    if (!readEntries(bytes, size, Visitor{fillFile, &filling}, reason, reasonSize)) return false;
    if (filling.files == survey.files && filling.dataBytes == survey.dataBytes) return true;
    setReason(reason, reasonSize, "damaged archive: it read differently the second time");
    return false;
}
