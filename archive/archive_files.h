// A scene's files read from an archive held in memory: zip, lzh, 7z, tar and tar.gz.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/scene_files.h"

constexpr int32_t ARCHIVE_REASON_BYTES = 400;
constexpr int32_t MAX_ARCHIVE_ENTRIES = 65536;

// How an opening went: opened, or a one-line reason why not (no program name, no path).
struct ArchiveOutcome {
    bool opened;
    char reason[ARCHIVE_REASON_BYTES];
};

ArchiveOutcome openArchiveFile(const char* path, size_t budget);
// Called by the start-up of both programs for an archive on the command line: reads the
// whole archive into memory, every entry expanded, never writing to disk, and holds it for
// ARCHIVE_FILES. The file, its entries and their names together stay within budget bytes
// (the image memory budget); a hostile archive is refused with its reason. A second opening
// replaces the first.

ArchiveOutcome openArchiveBytes(const unsigned char* bytes, size_t size, size_t budget);
// Called by the fuzzer and tests: the same over bytes in memory (they are not kept).

ArchiveOutcome testArchiveFile(const char* path, size_t budget);
// Called when a file is dropped on the window: whether openArchiveFile would open it, with
// every entry read through once and nothing kept.

bool looksLikeArchive(const char* path);
// Called by the command line before a window opens: whether the file begins as a zip, lzh,
// 7z, gzip or tar file does; its first bytes only are read.

extern const SceneFiles ARCHIVE_FILES;
// The scene's files of the opened archive, for useSceneFiles: names are looked up below the
// folder that holds the scene file, as in a folder (exact first, then "\" as a separator
// and letter case ignored), and never name anything outside the archive.

const char* archiveSceneFileName();
// Called by the checker for its findings' names: the scene file's path inside the archive.

int32_t archiveEntryCount();
// Called by the checker and tests: how many files the opened archive holds (folders aside).

const char* archiveEntryName(int32_t index);
// The path inside the archive of file index (0 to archiveEntryCount() - 1), in byte order.

bool archiveEntryUsed(int32_t index);
// Whether the scene opened file index (the existence test counts), since the archive opened.

size_t archiveHeldBytes();
// Called by tests and benchmarks: the memory the opened archive holds.

void closeArchive();
// Gives back the opened archive's memory; ARCHIVE_FILES then holds nothing.
