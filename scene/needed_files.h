// Files needed at start-up: the existence test and the one not-found stop.
#pragma once
#include <cstdint>
#include <string>

int32_t fileExists(const std::string& name);
// Called by cel image loading and openTrack: -1 when the file opens for reading, else 0.
// Directories and names holding a zero byte count as missing.

[[noreturn]] void notFoundStop(const std::string& name, const std::string& cause = "");
// Called by loadScene, cel image loading and openTrack when a needed file is missing: shows
// "NAME - file not found" on the window and on standard error, waits for a key, exits with 1.
// A cause (loadScene's, when the name comes from past the scene file's end) is a further
// line on standard error only: the window shows the missing file alone.
// Damage found meanwhile in the archive the scene comes from is told in its place.

[[noreturn]] void refusalStop(const std::string& line);
// Called by the start-up when the scene given cannot be read (a hostile or damaged archive):
// the line on the window and on standard error, as the not-found stop shows its own (and in
// a message box where there is no standard error), then the wait for a key and exit status 1.
// A refusal of the scene's archive found meanwhile as it inflated is told in its place.
