// Scene names matched against what a folder holds: "\" as a separator, letter case ignored.
#pragma once
#include <string>

// Only ASCII letters fold: scene files carry bytes in no known encoding, and bytes of 128
// and above must compare as they are.
inline char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string withSlashes(const char* composedName);
// Called by the lookups of the folder, the web page and archives: the name with "/" for
// every "\".

bool nextComponent(const std::string& path, size_t& start, std::string& component);
// Called by the walks over a path's components: the one from start (empty between doubled
// separators), start moved past its "/"; false once the path is used up.

bool sameIgnoringCase(const char* entry, const std::string& component);
// Called by the lookups that list a folder: whether entry names component without regard to
// ASCII letter case.

void keepFirstMatch(std::string& best, const char* entry, const std::string& component);
// Called for each name of a listing: best becomes entry when entry names component without
// regard to case and comes before best in byte order (or best is empty), so the same scene
// always opens the same files.

using MatchInFolder = std::string (*)(void* owner, const std::string& folder,
                                      const std::string& component);
// The entry of folder ("." for the start, else the path resolved so far) that names
// component: the exact spelling when there is one, else the first match in byte order;
// empty when there is none.

std::string resolveComponents(const std::string& translated, MatchInFolder match, void* owner);
// Called by the lookups when a name does not exist as written: walks translated folder by
// folder (from "/" for an absolute name), replacing each component by match's answer. Gives
// translated unchanged when some component matches nothing, so the open that follows fails.
