// Names in the scene's encoding: characters, separators, the UTF-8 form, the printable form.
#include "names/names.h"
#include "names/encoding.h"
#include "names/printing.h"

#include <cstdio>

#include "names/code_page.h"
#include "names/cp932_bytes.h"
#include "names/utf8.h"

namespace {

// Cuts names into characters by encoding and builds the other name operations on that cut.
// forEachCharacter walks a name, taking each length from nameCharacterLength and each code point
// from codePoint, and the vote, the slash translation, the conversions and the printable form are
// small callbacks over that walk. The variable below is the scene's encoding, shared by the whole
// program: votes are gathered over the names, decidedEncoding turns them into one encoding, and
// setSceneEncoding stores it. Until then sceneEncoding answers UTF-8.
NameEncoding running = NAMES_UTF8;

uint32_t utf8CodePoint(const unsigned char* c, size_t length) {
    if (length == 1) return c[0];
    // The mask strips the length bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t point = c[0] & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        point = (point << 6) | (c[k] & 0x3F);
    return point;
}

// The code point of one character as nameCharacterLength cut it, or NO_CHARACTER.
uint32_t codePoint(NameEncoding encoding, const unsigned char* c, size_t length) {
    // nameCharacterLength steps over a malformed byte as length 1, while utf8CharacterLength gives
    // 0 for it, so the mismatch marks it as no character.
    if (encoding == NAMES_UTF8)
        return utf8CharacterLength(c, length) == length ? utf8CodePoint(c, length) : NO_CHARACTER;
    // Both code pages are ASCII below 128; the system's tables say so too, but this is the
    // common case and needs no call.
    if (length == 1 && c[0] < 0x80) return c[0];
    return codePageCharacter(encoding, c, length);
}

// Expects a point of at most 0x10FFFF, as the last branch takes whatever is left. U+3042 takes the
// third branch and becomes E3 81 82.
void appendUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

bool controlCharacter(uint32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

// Characters that change how a terminal lays out the text around them without showing
// themselves: the bidirectional controls and marks, the line and paragraph separators and the
// tag characters. A name holding them could show as another name, or hide what follows.
bool layoutCharacter(uint32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) ||
           point == 0x2028 || point == 0x2029 || (point >= 0xE0000 && point <= 0xE007F);
}

// Calls each with every character of name in encoding: its bytes and its code point.
template <typename Each>
void forEachCharacter(std::string_view name, NameEncoding encoding, Each each) {
    const unsigned char* text = reinterpret_cast<const unsigned char*>(name.data());
    for (size_t at = 0; at < name.size();) {
        // At least 1 even for malformed bytes, so the walk always advances and ends.
        size_t length = nameCharacterLength(encoding, text + at, name.size() - at);
        each(text + at, length, codePoint(encoding, text + at, length));
        at += length;
    }
}

} // namespace

// Flags are only ever raised, so one EncodingVotes, all false at first, gathers any number of
// names in any order.
void voteForEncoding(EncodingVotes& votes, std::string_view name) {
    forEachCharacter(name, NAMES_UTF8, [&](const unsigned char* c, size_t, uint32_t point) {
        if (point == NO_CHARACTER) votes.notUtf8 = true;
        if (c[0] >= 0x80) votes.beyondAscii = true;
    });
    // One failed name rules code page 932 out for good, and doubleByte counts only while it is
    // still possible.
    if (votes.notCp932) return;
    forEachCharacter(name, NAMES_CP932, [&](const unsigned char*, size_t length, uint32_t point) {
        if (point == NO_CHARACTER) votes.notCp932 = true;
        if (length == 2) votes.doubleByte = true;
    });
}

NameEncoding decidedEncoding(const EncodingVotes& votes) {
    if (!votes.notUtf8) return NAMES_UTF8;
    // Single bytes alone prove little: C4 is a half-width katakana in code page 932 and a letter
    // in 1252. Without a double-byte character the choice falls to 1252.
    if (!votes.notCp932 && votes.doubleByte) return NAMES_CP932;
    return NAMES_CP1252;
}

const char* encodingName(NameEncoding encoding) {
    switch (encoding) {
    case NAMES_CP932:
        return "CP932 (Shift_JIS)";
    case NAMES_CP1252:
        return "CP1252";
    default:
        return "UTF-8";
    }
}

void setSceneEncoding(NameEncoding encoding) {
    running = encoding;
}

NameEncoding sceneEncoding() {
    return running;
}

size_t nameCharacterLength(NameEncoding encoding, const unsigned char* text, size_t left) {
    if (encoding == NAMES_UTF8) {
        size_t length = utf8CharacterLength(text, left);
        return length == 0 ? 1 : length;
    }
    // A lead byte without a valid trail counts as one byte, so the byte after it, perhaps a
    // separator, is still examined by itself.
    if (encoding == NAMES_CP932 && left >= 2 && cp932Lead(text[0]) && cp932Trail(text[1])) return 2;
    return 1;
}

std::string nameWithSlashes(std::string_view name, NameEncoding encoding) {
    std::string translated(name);
    forEachCharacter(name, encoding, [&](const unsigned char* c, size_t length, uint32_t) {
        // In code page 932 a trail byte may be 0x5C, as in 95 5C; the length test keeps such a
        // character whole. One byte replaces one byte, so offsets in name hold in translated.
        if (length == 1 && c[0] == '\\')
            translated[size_t(c - reinterpret_cast<const unsigned char*>(name.data()))] = '/';
    });
    return translated;
}

// On false, utf8 still holds something: the unchanged bytes for UTF-8, or the convertible
// characters alone for a code page. It is cleared first, so name must not view it.
bool nameToUtf8(std::string_view name, NameEncoding encoding, std::string& utf8) {
    utf8.clear();
    if (encoding == NAMES_UTF8) {
        utf8.assign(name);
        bool valid = true;
        forEachCharacter(name, encoding, [&](const unsigned char*, size_t, uint32_t point) {
            valid = valid && point != NO_CHARACTER;
        });
        return valid;
    }
    bool converts = true;
    forEachCharacter(name, encoding, [&](const unsigned char*, size_t, uint32_t point) {
        if (point == NO_CHARACTER)
            converts = false;
        else
            appendUtf8(utf8, point);
    });
    return converts;
}

std::string printableName(std::string_view text, NameEncoding encoding) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, encoding, [&](const unsigned char* c, size_t length, uint32_t point) {
        if (point != NO_CHARACTER && layoutCharacter(point)) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(point));
            out += escape;
            return;
        }
        if (point != NO_CHARACTER && !controlCharacter(point)) {
            appendUtf8(out, point);
            return;
        }
        // Control characters and undecodable bytes show as their original bytes: a newline gives
        // \x0a, U+0085 in UTF-8 gives \xc2\x85.
        for (size_t k = 0; k < length; ++k) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c[k]);
            out += escape;
        }
    });
    return out;
}

std::string wideToUtf8(const wchar_t* text) {
    std::string out;
    for (const wchar_t* c = text; *c; ++c) {
        uint32_t point = uint32_t(*c);
        bool high = point >= 0xD800 && point <= 0xDBFF;
        // Reading c[1] stays inside the text: after the last character it is the terminating zero,
        // which is no low surrogate.
        uint32_t next = high ? uint32_t(c[1]) : 0;
        if (high && next >= 0xDC00 && next <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (next - 0xDC00);
            ++c;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = 0xFFFD;
        }
        appendUtf8(out, point > 0x10FFFF ? 0xFFFD : point);
    }
    return out;
}

std::string printableFileName(std::string_view name) {
    std::string utf8;
    // Valid UTF-8 wins over the scene's encoding, which is used only when the name fails to
    // decode.
    return printableName(name, nameToUtf8(name, NAMES_UTF8, utf8) ? NAMES_UTF8 : sceneEncoding());
}

std::u32string windowText(std::string_view text, NameEncoding encoding) {
    std::u32string out;
    out.reserve(text.size());
    forEachCharacter(text, encoding, [&](const unsigned char*, size_t length, uint32_t point) {
        if (point == NO_CHARACTER)
            out.append(length, char32_t(MISSING_GLYPH));
        else
            out += controlCharacter(point) ? char32_t(MISSING_GLYPH) : char32_t(point);
    });
    return out;
}
