// A scene's files read from an archive held in memory: zip, lzh, 7z, tar and tar.gz.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/scene_files.h"

constexpr int32_t ARCHIVE_REASON_BYTES = 400;
constexpr int32_t MAX_ARCHIVE_ENTRIES = 65536;

struct HeldEntry;
struct ArchiveReading;

// An archive held in memory, owned by whoever opened it (each program's command line, a
// test, the fuzzer): several may be held side by side. Zero-initialised, it holds nothing.
// The block holds the entry table, then the names; each file's bytes have a room of their
// own, held from the images' budget while the scene may want them.
struct HeldArchive {
    unsigned char* block;
    size_t blockBytes;
    HeldEntry* entries; // sorted by name
    int32_t count;
    char* names;
    ArchiveReading* reading; // the one reading of the bytes, running or ended
    int32_t scene;           // the scene file's entry
    size_t folderLength;     // of its folder's path, without the last "/"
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

ArchiveOutcome startArchiveFile(HeldArchive& archive, const char* path, size_t budget);
// Called by the viewer's start-up for an archive on the command line: reads the file into
// memory and checks every entry's header (a hostile archive is refused here with its reason,
// where the format's headers can be walked without inflating), then inflates it once, never
// writing to disk, while the scene loads: a file that is opened waits for its bytes as they
// come. Files the scene has not named are held only until loadScene has named them all
// (SceneFiles::forget); a picture's bytes go once it is read to its end. The file and what is
// held stay within budget bytes and come from the image memory budget. An opening replaces
// what archive held.

ArchiveOutcome finishArchive(HeldArchive& archive);
// Called by the viewer's start-up after the pictures are read: waits for the reading's end and
// gives its outcome (damage, an entry past the budget), as openArchiveFile would have.

ArchiveOutcome openArchiveFile(HeldArchive& archive, const char* path, size_t budget);
// Called by the checker and tests: startArchiveFile, then finishArchive.

ArchiveOutcome openArchiveBytes(HeldArchive& archive, const unsigned char* bytes, size_t size,
                                size_t budget);
// Called by the fuzzer and tests: the same over bytes in memory (a copy is read).

ArchiveOutcome testArchiveFile(const char* path, size_t budget);
// Called on a drop's checking thread: whether openArchiveFile would open it, its headers
// walked first (a hostile archive refused before anything is inflated), then every entry read
// through once and nothing kept.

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
