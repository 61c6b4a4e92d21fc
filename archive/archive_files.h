// A scene's files read from an archive held in memory: zip, lzh, 7z, tar and tar.gz.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/scene_files.h"

constexpr int32_t ARCHIVE_REASON_BYTES = 400;
constexpr int32_t MAX_ARCHIVE_ENTRIES = 65536;

struct HeldEntry;

// An archive held in memory, owned by whoever opened it (each program's command line, a
// test, the fuzzer): several may be held side by side. Zero-initialised, it holds nothing.
// The block holds the entry table, then the names, then the files' bytes.
struct HeldArchive {
    unsigned char* block;
    size_t blockBytes;
    HeldEntry* entries; // sorted by name
    int32_t count;
    char* names;
    unsigned char* data;
    int32_t scene;       // the scene file's entry
    size_t folderLength; // of its folder's path, without the last "/"
    // The scene's files of this archive, for useSceneFiles once an opening succeeded: names
    // are looked up below the folder that holds the scene file, as in a folder (exact first,
    // then "\" as a separator and letter case ignored), and never name anything outside the
    // archive. Its context is this record, which therefore stays where it was opened.
    SceneFiles files;
};

// How an opening went: opened, or a one-line reason why not (no program name, no path).
struct ArchiveOutcome {
    bool opened;
    char reason[ARCHIVE_REASON_BYTES];
};

ArchiveOutcome openArchiveFile(HeldArchive& archive, const char* path, size_t budget);
// Called by the start-up of both programs for an archive on the command line: reads the
// whole archive into memory, every entry expanded, never writing to disk, and holds it in
// archive. The file, its entries and their names together stay within budget bytes (the
// image memory budget); a hostile archive is refused with its reason. An opening replaces
// what archive held.

ArchiveOutcome openArchiveBytes(HeldArchive& archive, const unsigned char* bytes, size_t size,
                                size_t budget);
// Called by the fuzzer and tests: the same over bytes in memory (they are not kept).

ArchiveOutcome testArchiveFile(const char* path, size_t budget);
// Called when a file is dropped on the window: whether openArchiveFile would open it, with
// every entry read through once and nothing kept.

bool looksLikeArchive(const char* path);
// Called by the command line before a window opens: whether the file begins as a zip, lzh,
// 7z, gzip or tar file does; its first bytes only are read.

const char* archiveSceneFileName(const HeldArchive& archive);
// Called by the checker for its findings' names: the scene file's path inside the archive.

int32_t archiveEntryCount(const HeldArchive& archive);
// Called by the checker and tests: how many files the archive holds (folders aside).

const char* archiveEntryName(const HeldArchive& archive, int32_t index);
// The path inside the archive of file index (0 to archiveEntryCount() - 1), in byte order.

bool archiveEntryUsed(const HeldArchive& archive, int32_t index);
// Whether the scene opened file index (the existence test counts), since the archive opened.

size_t archiveHeldBytes(const HeldArchive& archive);
// Called by tests and benchmarks: the memory the archive holds.

void closeArchive(HeldArchive& archive);
// Gives back the archive's memory; its files then hold nothing (and stay usable).
