// Names of archive entries made safe: one form for every tool, and nothing outside the archive.
#pragma once
#include <string>

enum EntryNameKind { ENTRY_FILE_NAME, ENTRY_FOLDER_NAME, ENTRY_NO_NAME, ENTRY_OUTSIDE };

EntryNameKind normalEntryName(const char* raw, std::string& name);
// Called by the archive reader for every entry: name gets the entry's path with "/" for "\",
// without "./" and doubled or trailing separators. ENTRY_OUTSIDE for an absolute path, a
// drive letter or any "..", which the reader refuses; ENTRY_NO_NAME when nothing is left.

bool pathInArchive(const std::string& folder, const std::string& relative, std::string& path);
// Called by the archive's lookups and openings: the path inside the archive of relative
// (with "." and ".." as a folder would take them) below folder; false for an absolute path
// or one that climbs above the archive's top.

int32_t nameDepth(const std::string& name);
// How many folders deep name lies: 0 at the archive's top.
