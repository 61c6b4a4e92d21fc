// The encoding a scene's names are written in: decided once from all of them, then the
// running scene's.
#pragma once
#include <cstdint>
#include <string_view>

// A scene file written on Japanese Windows holds its names in code page 932 (Shift_JIS), one
// from Western Windows in code page 1252; newer ones in UTF-8.
enum NameEncoding : int32_t { NAMES_UTF8 = 0, NAMES_CP932 = 1, NAMES_CP1252 = 2 };

// What the names seen so far allow.
struct EncodingVotes {
    bool notUtf8;
    bool notCp932;
    bool doubleByte;  // a double-byte character of code page 932 was seen
    bool beyondAscii; // a byte of 128 or above was seen: the encoding matters
};

void voteForEncoding(EncodingVotes& votes, std::string_view name);
// Called by the scene file's first look, with every name the file holds.

NameEncoding decidedEncoding(const EncodingVotes& votes);
// Called once all names are in: UTF-8 when every name decodes as UTF-8, else code page 932
// when every name decodes as that and one holds a double-byte character, else code page 1252.

const char* encodingName(NameEncoding encoding);
// Called by the checker to say what it decided: "UTF-8", "CP932 (Shift_JIS)", "CP1252".

void setSceneEncoding(NameEncoding encoding);
// Called by the scene file's first look before any name is opened or printed (and by tests).

NameEncoding sceneEncoding();
// Called by the lookups, the openings and the printing of names: the running scene's
// encoding, UTF-8 until one is set.
