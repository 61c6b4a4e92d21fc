// Inside the archive room: the two readings of an archive's bytes through libarchive.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where an entry's bytes stand while the archive is read.
enum EntryState : uint8_t {
    ENTRY_WAITING,  // not reached yet
    ENTRY_ARRIVING, // its bytes are being inflated into bytes, filled so far
    ENTRY_WHOLE,    // every byte is held
    ENTRY_GONE,     // given back after its picture was read, or never held (never named)
};

// One file of the archive: its name in the held block, its bytes in a room of their own.
struct HeldEntry {
    uint32_t name; // offset of the name (NUL-terminated) in the block's names
    uint32_t nameLength;
    uint64_t size; // as its header gives it; the reading holds it to that
    bool used;     // the scene opened it (the existence test counts)
    uint8_t state; // EntryState
    unsigned char* bytes;
    uint64_t filled;  // how many of bytes are there
    uint64_t readEnd; // the furthest byte a reader asked for
    uint32_t place;   // in the archive's order: the order in which files inflate
    int32_t openings; // open now (a picture's reading may be waiting to begin)
};

// What the first reading learns: how much the second needs, and where the scene file is.
struct ArchiveSurvey {
    int32_t files;
    uint64_t nameBytes; // with a NUL after each
    uint64_t dataBytes;
    std::string sceneName; // the shallowest quondata.dk, "" when none
    int32_t sceneDepth;
    std::string sameDepth; // other folders' scene files at that depth, ", "-separated
    int32_t lzhCharset;    // how an lzh's names read (the reader's own mark), for the second
    // Every file in the archive's order, with the size its header gives (or that was read).
    std::vector<std::string> fileNames;
    std::vector<uint64_t> fileSizes;
    // Where the files had to be read through to be walked (a gzip's) and were kept: each
    // file's bytes, taken from the images' budget, in the archive's order; empty otherwise.
    std::vector<unsigned char*> kept;
    bool readThrough; // every file's bytes were read (a gzip's, or as asked)
};

// Where the one reading of the bytes puts each file, as it inflates it.
struct EntrySink {
    void* owner;
    // The room for the k-th file of the archive (size bytes), or null to read it through
    // unkept; false with a reason to stop.
    bool (*place)(void* owner, int32_t k, unsigned char** room, char* reason, size_t reasonSize);
    // The k-th file's first total bytes are there.
    void (*arrived)(void* owner, int32_t k, uint64_t total);
    int32_t only; // the one file to read (the others' bytes passed over), or -1 for all
};

void setReason(char* reason, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Called for every refusal: the reason written as one line, whatever a name inside holds.

// How a survey reads the files' bytes.
enum SurveyReading : uint8_t {
    SURVEY_READS_THROUGH, // every file read through, nothing kept (a drop's check)
    SURVEY_WALKS,         // headers alone where the format allows, else read through
    SURVEY_WALKS_OR_KEEPS // headers alone, else every file kept as it is read through
};

// Where a keeping survey hands each file's bytes as soon as they are whole, instead of keeping
// them all to its end: a reading beside the survey that decides, so that pictures decode
// while the rest inflates.
struct KeptSink {
    void* owner;
    // The k-th file (its name and size as read) is whole in bytes, which owner takes (and
    // gives back to the budget); false to stop the survey.
    bool (*kept)(void* owner, int32_t k, const std::string& name, unsigned char* bytes,
                 uint64_t size);
    const std::atomic<bool>* stop; // set: the survey ends at its next chunk
};

bool surveyArchive(const unsigned char* bytes, size_t size, size_t budget, SurveyReading how,
                   ArchiveSurvey& survey, char* reason, size_t reasonSize,
                   KeptSink* handOver = nullptr);
// Called by the openings first: checks each entry and the totals (the files' bytes, their
// names and their rows of the entry table) against budget; false with the reason for the
// first thing refused (and nothing kept). Where the format walks its headers without
// inflating (all but a gzip's) and how allows it, the sizes are the headers' own; else every
// entry is read through, and with SURVEY_WALKS_OR_KEEPS its bytes are kept in survey.kept
// (all of them, or none when a file's header gave no size or another than its bytes), so
// that what was inflated once is not inflated again. With handOver (and SURVEY_WALKS_OR_KEEPS
// over a gzip), each kept file goes to it as it is whole, survey.kept stays empty, and no
// scene file is looked for: the survey beside it decides.

void giveKept(ArchiveSurvey& survey);
// Called by the openings when kept bytes are not taken: they go back to the budget.

bool streamArchive(unsigned char* bytes, size_t size, bool last, const ArchiveSurvey& survey,
                   EntrySink& sink, char* reason, size_t reasonSize);
// Called by the opening's reading (on a thread of its own where the build has threads) after
// surveyArchive: every file inflated once, in the archive's order, into the room sink gives;
// false with the reason when an entry is damaged or its bytes are not what its header said.
// Where it is the bytes' last reading (last), the pages of bytes behind what it has read go
// back to the system as it goes: bytes are then not to be read again, only freed.
