// The tests' archive: the one the programs' command line holds (startUp opens it too), with
// the archive calls on it, so that a test opens, looks into and closes it by name alone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "archive/archive_files.h"
#include "stage/command_line.h"

// Its scene files, for useSceneFiles once an opening succeeded.
inline const SceneFiles& ARCHIVE_FILES = openedSceneArchive().files;

inline ArchiveOutcome openArchiveFile(const char* path, size_t budget) {
    return openArchiveFile(openedSceneArchive(), path, budget);
}
inline ArchiveOutcome openArchiveBytes(const unsigned char* bytes, size_t size, size_t budget) {
    return openArchiveBytes(openedSceneArchive(), bytes, size, budget);
}
inline const char* archiveSceneFileName() {
    return archiveSceneFileName(openedSceneArchive());
}
inline int32_t archiveEntryCount() {
    return archiveEntryCount(openedSceneArchive());
}
inline const char* archiveEntryName(int32_t index) {
    return archiveEntryName(openedSceneArchive(), index);
}
inline bool archiveEntryUsed(int32_t index) {
    return archiveEntryUsed(openedSceneArchive(), index);
}
inline size_t archiveHeldBytes() {
    return archiveHeldBytes(openedSceneArchive());
}
inline void closeArchive() {
    closeArchive(openedSceneArchive());
}
