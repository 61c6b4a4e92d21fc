// Scene names matched against what a folder or an archive holds, in the scene's encoding:
// its separators, the name's bytes, then its UTF-8 form, then ASCII letter case ignored.
#pragma once
#include <string>
#include <string_view>

std::string withSlashes(const char* composedName);
// Called by the lookups of the folder, the web page and archives: the name with "/" for
// every "\" separator of the scene's encoding (a 5C byte inside a double-byte character of
// code page 932 stays).

bool otherUtf8Form(const std::string& name, std::string& utf8);
// Called by the lookups after the name's own bytes: true, with utf8, when the scene's names
// are in a code page and this one converts, so that a file unpacked by a modern tool is
// found under its UTF-8 name.

std::string matchKey(std::string_view name, bool isEntry);
// Called by the lookups that compare without regard to case: the UTF-8 form with ASCII
// letters folded (in UTF-8 no byte of a longer character is below 128, so nothing else
// changes). A component of a scene's name converts from the scene's encoding; an entry of a
// listing is itself when it is UTF-8, else it converts from the scene's encoding too; what
// does not convert is its bytes.

bool nextComponent(const std::string& path, size_t& start, std::string& component);
// Called by the walks over a path's components: the one from start (empty between doubled
// separators), start moved past its "/"; false once the path is used up.

bool sameIgnoringCase(const char* entry, const std::string& component);
// Called by the lookups that list a folder: whether entry names component without regard to
// ASCII letter case, as their matchKeys compare.

void keepFirstMatch(std::string& best, const char* entry, const std::string& component);
// Called for each name of a listing: best becomes entry when entry names component without
// regard to case and comes before best in byte order (or best is empty), so the same scene
// always opens the same files.

// What a lookup asks of the place it looks in (a folder, an archive held in memory).
struct NamePlace {
    // Whether path (below the place's start, or absolute) names a file or a folder there.
    bool (*exists)(void* owner, const std::string& path);
    // The entry of folder ("." for the start, else the path resolved so far) that names
    // component without regard to ASCII letter case (sameIgnoringCase), the first in byte
    // order; empty when there is none or the folder cannot be listed.
    std::string (*matchIgnoringCase)(void* owner, const std::string& folder,
                                     const std::string& component);
    void* owner;
};

std::string lookUpName(const char* composedName, const NamePlace& place);
// Called by the lookups of the folder and of archives: the scene encoding's separators made
// "/", then the name's bytes, its UTF-8 form, and else the name resolved folder by folder
// (from "/" for an absolute name), each component by its bytes, its UTF-8 form, then
// place's match without regard to case. Gives the translated name when some component
// matches nothing, so that the open that follows fails.

std::string firstForm(const std::string& name, bool (*found)(void* owner, const std::string& form),
                      void* owner);
// Called by the lookups and by the web page's fetches: name as written, else its UTF-8 form
// where that differs (otherUtf8Form), the first that found takes; empty when neither.
