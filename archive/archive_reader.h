// Inside the archive room: the two readings of an archive's bytes through libarchive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// One file of the archive as held in memory: its name and bytes are in the held block.
struct HeldEntry {
    uint32_t name; // offset of the name (NUL-terminated) in the block's names
    uint32_t nameLength;
    uint64_t data; // offset of the bytes in the block's data
    uint64_t size;
    bool used;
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
};

void setReason(char* reason, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Called for every refusal: the reason written as one line, whatever a name inside holds.

bool surveyArchive(const unsigned char* bytes, size_t size, size_t budget, ArchiveSurvey& survey,
                   char* reason, size_t reasonSize);
// Called by the openings first: reads every entry through (nothing kept), checks each and the
// totals (the files' bytes, their names and their rows of the entry table) against budget;
// false with the reason for the first thing refused.

bool fillArchive(const unsigned char* bytes, size_t size, const ArchiveSurvey& survey,
                 HeldEntry* entries, char* names, unsigned char* data, char* reason,
                 size_t reasonSize);
// Called by the openings after surveyArchive, with room of the sizes it found: every file's
// name and bytes, in the archive's order.
