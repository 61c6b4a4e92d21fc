// Names in the scene's encoding: the decision, separators, conversion, printing, lookup.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/scene_files.h"
#include "names/code_page.h"
#include "names/names.h"
#include "names/printing.h"
#include "names/table/code_page_table.h"
#include "scene/needed_files.h"
#include "scene/scene_file.h"
#include "tests/support.h"

namespace {

// Code page 932: ソ 83 5C, ッ 83 62, ク 83 4E, ス 83 58, 表 95 5C, 十 8F 5C, 字 8E 9A.
const std::string SOCKS_932 = "\x83\x5c\x83\x62\x83\x4e\x83\x58";
const std::string SOCKS_UTF8 = "ソックス";
const std::string TABLE_932 = "\x95\x5c";
const std::string CROSS_932 = "\x8f\x5c\x8e\x9a";
// Code page 1252: é E9, Ä C4.
const std::string CAFE_1252 = "caf\xe9";
const std::string SLEEVE_1252 = "\xc4rmel";

NameEncoding decide(const std::vector<std::string>& names) {
    EncodingVotes votes{};
    for (const std::string& name : names)
        voteForEncoding(votes, name);
    return decidedEncoding(votes);
}

TEST(Names, TheEncodingIsDecidedFromAllNames) {
    struct {
        std::vector<std::string> names;
        NameEncoding expected;
    } cases[] = {
        {{"pics/", "shirt", "waltz.mp3"}, NAMES_UTF8},
        {{"pics/", "café", SOCKS_UTF8}, NAMES_UTF8},
        {{"pics\\", SOCKS_932, TABLE_932, CROSS_932, "hat"}, NAMES_CP932},
        // One name that is not code page 932 makes the whole scene code page 1252.
        {{SOCKS_932, CAFE_1252}, NAMES_CP1252},
        // Single-byte katakana alone are no evidence: Ä is one of them.
        {{SLEEVE_1252}, NAMES_CP1252},
        {{CAFE_1252, SLEEVE_1252}, NAMES_CP1252},
        // A lead byte with nothing after it is no character of code page 932.
        {{SOCKS_932 + "\x83"}, NAMES_CP1252},
    };
    for (auto& c : cases)
        EXPECT_EQ(decide(c.names), c.expected) << ::testing::PrintToString(c.names);
}

TEST(Names, SeparatorsAreThoseOfTheEncoding) {
    struct {
        std::string name;
        NameEncoding encoding;
        std::string expected;
    } cases[] = {
        {"pics\\" + SOCKS_932 + ".bmp", NAMES_CP932, "pics/" + SOCKS_932 + ".bmp"},
        {TABLE_932 + "\\" + CROSS_932, NAMES_CP932, TABLE_932 + "/" + CROSS_932},
        // In the other encodings a 5C byte is always the separator.
        {TABLE_932 + "\\a", NAMES_CP1252,
         "\x95/"
         "/a"},
        {"a\\b/c\\", NAMES_UTF8, "a/b/c/"},
    };
    for (auto& c : cases)
        EXPECT_EQ(nameWithSlashes(c.name, c.encoding), c.expected) << c.name;
}

TEST(Names, ConvertToUtf8OrSayTheyCannot) {
    std::string utf8;
    EXPECT_TRUE(nameToUtf8("pics/" + SOCKS_932 + CROSS_932, NAMES_CP932, utf8));
    EXPECT_EQ(utf8, "pics/ソックス十字");
    EXPECT_TRUE(nameToUtf8(CAFE_1252 + "/" + SLEEVE_1252, NAMES_CP1252, utf8));
    EXPECT_EQ(utf8, "café/Ärmel");
    EXPECT_FALSE(nameToUtf8("x\x85\x40", NAMES_CP932, utf8)); // a lead byte without a character
    EXPECT_FALSE(nameToUtf8("caf\xe9", NAMES_UTF8, utf8));
}

// What standard error and the checker show for a name.
TEST(Names, PrintedNamesAreUtf8WithEveryOtherByteEscaped) {
    struct {
        std::string name;
        NameEncoding encoding;
        std::string shown;
    } cases[] = {
        {SOCKS_932 + "\\" + TABLE_932, NAMES_CP932, "ソックス\\表"},
        {CAFE_1252, NAMES_CP1252, "café"},
        {"\x1b]0;owned\x07", NAMES_UTF8, "\\x1b]0;owned\\x07"},
        {"\x1b[2J" + SOCKS_932, NAMES_CP932, "\\x1b[2Jソックス"},
        // C1 controls in UTF-8 and DEL; a CSI written as one byte of code page 1252 is none.
        {"a\xc2\x9b"
         "b\x7f",
         NAMES_UTF8, "a\\xc2\\x9bb\\x7f"},
        {"\x9b"
         "31m",
         NAMES_CP1252, "›31m"},
        {"caf\xe9 \xc3", NAMES_UTF8, "caf\\xe9 \\xc3"},
        {"\x81", NAMES_CP1252, "\\x81"}, // no character of code page 1252
        {"x\x85\x40", NAMES_CP932, "x\\x85\\x40"},
        {std::string("a\0b", 3) + "\r\n", NAMES_UTF8, "a\\x00b\\x0d\\x0a"},
    };
    for (auto& c : cases)
        EXPECT_EQ(printableName(c.name, c.encoding), c.shown) << c.shown;
}

TEST(Names, TheWindowShowsEachCharacterAndABoxForControlsAndBytesThatDoNotConvert) {
    const std::u32string box(1, MISSING_GLYPH);
    EXPECT_EQ(windowText(CAFE_1252, NAMES_CP1252), U"café");
    EXPECT_EQ(windowText("café", NAMES_UTF8), U"café");
    EXPECT_EQ(windowText("a" + SOCKS_932, NAMES_CP932), U"aソックス");
    EXPECT_EQ(windowText("\x1b"
                         "x\xff",
                         NAMES_UTF8),
              box + U"x" + box);
}

// Every character is itself in the window's text, the ends of the printable ranges included;
// a control (C0, DEL, C1) and a byte that is none take the box.
TEST(Names, TheWindowShowsEachCharacterAsItselfAndControlsAsTheBox) {
    const char32_t box = MISSING_GLYPH;
    struct {
        std::string text;
        NameEncoding encoding;
        char32_t shown;
    } cases[] = {
        {" ", NAMES_UTF8, 0x20},        {"~", NAMES_UTF8, 0x7E},      {"\x1f", NAMES_UTF8, box},
        {"\x7f", NAMES_UTF8, box},      {"\u0080", NAMES_UTF8, box},  {"\u009f", NAMES_UTF8, box},
        {"\u00a0", NAMES_UTF8, 0xA0},   {"é", NAMES_UTF8, 0xE9},      {"ÿ", NAMES_UTF8, 0xFF},
        {"\u0100", NAMES_UTF8, 0x100},  {"\xa0", NAMES_CP1252, 0xA0}, {"\xff", NAMES_CP1252, 0xFF},
        {"\x80", NAMES_CP1252, 0x20AC}, // €
        {"\x9f", NAMES_CP1252, 0x178},  // Ÿ
        {"\x81", NAMES_CP1252, box},    // no character
    };
    for (auto& c : cases)
        EXPECT_EQ(windowText(c.text, c.encoding), std::u32string(1, c.shown))
            << printableName(c.text, c.encoding);
}

// How many characters glibc's iconv makes of bytes of code page 932, and why it stopped:
// 0, EINVAL for a character cut short, EILSEQ for bytes that are none.
struct Cp932Reading {
    size_t characters;
    int error;
};

Cp932Reading readCp932(iconv_t cd, const unsigned char* bytes, size_t length) {
    char in[2] = {char(bytes[0]), length > 1 ? char(bytes[1]) : '\0'};
    char out[16];
    char* inAt = in;
    char* outAt = out;
    size_t inLeft = length, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    int error = iconv(cd, &inAt, &inLeft, &outAt, &outLeft) == size_t(-1) ? errno : 0;
    return Cp932Reading{(sizeof out - outLeft) / 4, error};
}

// Where a name's characters start decides its separators and the scene's encoding: a lead
// byte is one that iconv finds cut short alone, a trail byte one that ends a character after
// some lead byte; a lead and a trail byte are one character, every other byte is one alone.
TEST(Names, Cp932CharacterLengthsAreIconvs) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    ASSERT_NE(cd, iconv_t(-1));
    bool lead[256] = {}, trail[256] = {};
    for (int b = 0; b < 256; ++b) {
        const unsigned char one[1] = {static_cast<unsigned char>(b)};
        lead[b] = readCp932(cd, one, 1).error == EINVAL;
    }
    for (int b = 0; b < 256; ++b)
        for (int t = 0; t < 256; ++t) {
            const unsigned char two[2] = {static_cast<unsigned char>(b),
                                          static_cast<unsigned char>(t)};
            Cp932Reading r = readCp932(cd, two, 2);
            if (lead[b] && r.error == 0 && r.characters == 1) trail[t] = true;
        }
    iconv_close(cd);
    int32_t differ = 0;
    std::string first;
    for (int b = 0; b < 256; ++b) {
        const unsigned char one[1] = {static_cast<unsigned char>(b)};
        differ += nameCharacterLength(NAMES_CP932, one, 1) != 1;
        for (int t = 0; t < 256; ++t) {
            const unsigned char two[2] = {static_cast<unsigned char>(b),
                                          static_cast<unsigned char>(t)};
            size_t expected = lead[b] && trail[t] ? 2 : 1;
            size_t length = nameCharacterLength(NAMES_CP932, two, 2);
            if (length == expected) continue;
            if (differ++ < 8) first += printableName(std::string(two, two + 2), NAMES_UTF8) + " ";
        }
    }
    EXPECT_EQ(differ, 0) << "first pairs that differ: " << first;
}

// Names handed over as wide characters (an lzh's, by the archive library): UTF-16 pairs join,
// a lone half becomes U+FFFD.
TEST(Names, WideNamesBecomeUtf8) {
    const wchar_t socks[] = {0x30BD, 0x30C3, '/', 0xD83D, 0xDE00, 0xD800, 'x', 0};
    EXPECT_EQ(wideToUtf8(socks), "ソッ/\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

// The web page's compiled table holds every character as glibc's iconv converts it.
TEST(Names, TheCompiledTableIsTheSystemsTable) {
    int32_t differ = 0;
    for (int b = 0x80; b < 0x100; ++b) {
        unsigned char c[1] = {static_cast<unsigned char>(b)};
        for (NameEncoding e : {NAMES_CP932, NAMES_CP1252})
            differ += tableCharacter(e, c, 1) != codePageCharacter(e, c, 1);
    }
    for (int lead = 0x81; lead < 0x100; ++lead)
        for (int trail = 0x40; trail < 0x100; ++trail) {
            unsigned char c[2] = {static_cast<unsigned char>(lead),
                                  static_cast<unsigned char>(trail)};
            differ += tableCharacter(NAMES_CP932, c, 2) != codePageCharacter(NAMES_CP932, c, 2);
        }
    EXPECT_EQ(differ, 0);
    const unsigned char so[2] = {0x83, 0x5c};
    EXPECT_EQ(tableCharacter(NAMES_CP932, so, 2), 0x30BDu);
}

// Sets the encoding for one test and gives back UTF-8 after it.
struct SceneEncoding {
    explicit SceneEncoding(NameEncoding e) { setSceneEncoding(e); }
    ~SceneEncoding() { setSceneEncoding(NAMES_UTF8); }
};

TEST(Names, LookupTriesTheBytesThenUtf8ThenCase) {
    InTempFolder folder;
    SceneEncoding cp932(NAMES_CP932);
    writeFile("sjis/" + SOCKS_932 + ".bmp", "as written");
    writeFile("utf8/" + SOCKS_UTF8 + ".bmp", "unpacked");
    writeFile("both/" + SOCKS_932 + ".bmp", "as written");
    writeFile("both/" + SOCKS_UTF8 + ".bmp", "unpacked");
    writeFile("ソ/Hat.BMP", "case");
    struct {
        std::string name;
        std::string found;
    } cases[] = {
        {"sjis\\" + SOCKS_932 + ".bmp", "sjis/" + SOCKS_932 + ".bmp"},
        {"utf8\\" + SOCKS_932 + ".bmp", "utf8/" + SOCKS_UTF8 + ".bmp"},
        {"both\\" + SOCKS_932 + ".bmp", "both/" + SOCKS_932 + ".bmp"},
        {"UTF8\\" + SOCKS_932 + ".BMP", "utf8/" + SOCKS_UTF8 + ".bmp"},
        // The 5C of ソ is no separator, and the folder is found by its UTF-8 name.
        {"\x83\x5c\\hat.bmp", "ソ/Hat.BMP"},
    };
    for (auto& c : cases)
        EXPECT_EQ(lookUpSceneFile(c.name.c_str()), c.found) << printableName(c.name, NAMES_CP932);
    forgetFolderListings();
}

TEST(Names, CaseFoldsOnlyAsciiLettersOfTheUtf8Form) {
    InTempFolder folder;
    SceneEncoding cp932(NAMES_CP932);
    // ア is 83 41 and ヂ 83 61: folding the trail byte 41 as the letter A would make them one.
    writeFile("./\x83\x61.bmp", "");
    EXPECT_EQ(lookUpSceneFile("\x83\x41.bmp"), "\x83\x41.bmp");
    // Ａ (82 60) and an ASCII letter in another case, on disk under its UTF-8 name.
    forgetFolderListings();
    writeFile("./ＡB.bmp", "");
    EXPECT_EQ(lookUpSceneFile("\x82\x60"
                              "b.bmp"),
              "ＡB.bmp");
    forgetFolderListings();
}

TEST(Names, LoadingDecidesTheEncodingAndMessagesPrintItsNames) {
    InTempFolder folder;
    std::string cel = std::string(80, ' ') + "  0  0  " + SOCKS_932;
    writeFile("./quondata.dk", "pics\\\r\n" + cel + "\r\nEND\r\n\r\n1\r\n0\r\n0\r\n");
    ChildResult run = runInChild([] {
        Scene scene{};
        loadScene(scene, SceneReceivers{[](Scene&, int32_t, const std::string& name) {
                                            if (!fileExists(name + ".bmp"))
                                                notFoundStop(name + ".bmp");
                                        },
                                        [](int32_t, const std::string&) {}});
    });
    EXPECT_EQ(run.standardError, "pics\\ソックス.bmp - file not found\n");
    EXPECT_EQ(sceneEncoding(), NAMES_UTF8); // the child's decision stays in the child
}

// What standard error shows for a missing file's name: never a control byte of it.
TEST(Names, TheNotFoundStopPrintsTheNameSafely) {
    struct {
        std::string name;
        NameEncoding encoding;
        std::string shown;
    } cases[] = {
        {"\x1b]0;owned\x07.bmp", NAMES_UTF8, "\\x1b]0;owned\\x07.bmp"},
        {"\x1b[2J" + TABLE_932 + ".bmp", NAMES_CP932, "\\x1b[2J表.bmp"},
        {CAFE_1252 + "\x81.bmp", NAMES_CP1252, "café\\x81.bmp"},
    };
    for (auto& c : cases) {
        ChildResult run = runInChild([&c] {
            setSceneEncoding(c.encoding);
            notFoundStop(c.name);
        });
        EXPECT_EQ(run.standardError, c.shown + " - file not found\n");
    }
}

} // namespace
