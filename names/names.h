// Names from a scene file: the encoding they are written in, their separators, their UTF-8
// form and their printable form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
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

size_t nameCharacterLength(NameEncoding encoding, const unsigned char* text, size_t left);
// Called by whoever walks a name character by character: the bytes of the character at text
// (1 to 4, never more than left, left > 0). A byte that starts no character is one alone.

std::string nameWithSlashes(std::string_view name, NameEncoding encoding);
// Called by the lookups: every "\" separator of the encoding becomes "/". In code page 932 a
// 5C byte that ends a double-byte character (as in ソ, 表, 十) is part of it and stays.

bool nameToUtf8(std::string_view name, NameEncoding encoding, std::string& utf8);
// Called by the lookups and the Windows openings: the name in UTF-8; false (utf8 then
// undefined) when some character does not convert.

std::string printableName(std::string_view text, NameEncoding encoding);
// Called by everything that prints a name or a text holding names (standard error, the
// checker): UTF-8, with every byte that does not convert and every control character (C0,
// DEL, C1) written as \xNN, and the characters that reorder or hide text (bidirectional
// controls and marks, U+2028, U+2029, tag characters) as \u{XXXX}, so nothing a scene holds
// reaches a terminal as a control sequence or shows as another name.

constexpr char32_t MISSING_GLYPH = 0x7F; // a control: the window font shows the hollow box

std::u32string windowText(std::string_view text, NameEncoding encoding);
// Called by the not-found stop for the window's text, and by the checker's cel map: the
// characters to draw, each in its own letters where the window font has them (the font shows
// the hollow box for any other). A control character and each byte that does not convert
// become MISSING_GLYPH, so nothing a scene holds moves the text cursor.

std::string wideToUtf8(const wchar_t* text);
// Called by readers that are given names as wide characters (UTF-16 where wchar_t has 16
// bits, as on Windows, else UTF-32): the name in UTF-8; a lone surrogate becomes U+FFFD.

std::string printableFileName(std::string_view name);
// Called by the checker for a name as the file system gave it: printable as UTF-8 when it is
// UTF-8 (unpacked by a modern tool), else as the scene's encoding.

inline char foldAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
// Called by the case-insensitive lookups, on UTF-8 names only: ASCII letters fold, other bytes
// compare as they are (in UTF-8 no byte of a longer character is below 128).
