// Scenes read from archives in memory: names looked up as in a folder, never outside the
// archive, and every hostile archive refused with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "files/scene_files.h"
#include "names/encoding.h"
#include "pixels/drawing.h"
#include "pixels/image.h"
#include "pixels/image_memory.h"
#include "scene/scene.h"
#include "stage/command_line.h"
#include "stage/frame.h"
#include "tests/archive_maker.h"
#include "tests/support.h"

namespace {

using archivemaker::Entry;
using archivemaker::make;

// 1048576 bytes, the limit that the sizes below are built around. The tests make an archive in
// memory, open it, choose ARCHIVE_FILES and then ask through the same look-up and open calls that
// serve a folder. The open archive and the chosen files are state of the whole process, so a test
// that chooses ARCHIVE_FILES puts the choice back with useSceneFiles(nullptr) before it closes the
// archive.
constexpr size_t BUDGET = 1 << 20;

std::string tree(const std::vector<Entry>& entries, const char* format = "zip",
                 const char* options = nullptr) {
    return make(entries, format, options);
}

ArchiveOutcome openBytes(const std::string& bytes, size_t budget = BUDGET) {
    // One archive is open at a time for the whole process; what an earlier case left open goes
    // first, so that each case starts from nothing.
    closeArchive();
    return openArchiveBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                            budget);
}

// What a looked-up name opens to: its bytes, or "" when it does not open.
std::string opened(const char* composed) {
    std::string bytes;
    // An empty file gives "" as well, so a test that must tell empty from missing asks for the
    // size or the error instead.
    return readWholeSceneFile(lookUpSceneFile(composed).c_str(), bytes) ? bytes : "";
}

// The same names in a folder and in an archive (below a folder of its own) look up alike.
TEST(Archive, LooksUpNamesAsTheFolderDoes) {
    // Two pairs differ only in case, so the folder half needs a file system that tells case apart.
    // They show which file wins when a name fits both, or neither exactly.
    const char* files[] = {"quondata.dk",     "Pics/Shirt.bmp",  "Pics/shirt.bmp", "pics2/HAT.bmp",
                           "music/Theme.mp3", "music/theme.MP3", "Deep/er/Cel.bmp"};
    const char* names[] = {"Pics\\shirt.bmp",   "PICS\\SHIRT.BMP",
                           "pics2\\hat.bmp",    "Music\\theme.mp3",
                           "MUSIC\\THEME.MP3",  "pics\\gone.bmp",
                           "QUONDATA.DK",       "pics2/./HAT.bmp",
                           "deep\\ER\\cel.BMP", "Pics",
                           "Pics\\\\Shirt.bmp", ""};
    InTempFolder here;
    std::vector<Entry> entries;
    for (const char* f : files) {
        // Each file holds its own name as its bytes, so opening the wrong one of a pair shows up
        // in the comparison.
        writeFile(here.dir.file(f), f);
        // Everything sits below Scene/ in the archive, yet the names asked for do not say so:
        // look-ups must start at the scene file's folder.
        entries.push_back(Entry{std::string("Scene/") + f, f});
    }
    // The folder's answers are gathered before the archive is chosen, and serve as the expected
    // values. No result is written out by hand, so the test asks for agreement, not for a certain
    // rule.
    std::vector<std::string> inFolder, openedInFolder;
    for (const char* n : names) {
        inFolder.push_back(lookUpSceneFile(n));
        openedInFolder.push_back(opened(n));
    }
    ASSERT_TRUE(openBytes(tree(entries)).opened);
    useSceneFiles(&ARCHIVE_FILES);
    for (size_t k = 0; k < std::size(names); ++k) {
        EXPECT_EQ(lookUpSceneFile(names[k]), inFolder[k]) << names[k];
        EXPECT_EQ(opened(names[k]), openedInFolder[k]) << names[k];
    }
    std::vector<std::string> listed;
    ASSERT_TRUE(listSceneFolder(
        ".",
        [](void* o, const char* n) { static_cast<std::vector<std::string>*>(o)->push_back(n); },
        &listed));
    // A folder is listed once however many files lie below it, without the Scene/ prefix, and in
    // byte order: capitals come before small letters, so "Pics" precedes "music".
    EXPECT_EQ(listed, (std::vector<std::string>{"Deep", "Pics", "music", "pics2", "quondata.dk"}));
    // A folder's name is found but is no file to read, which is a different error from a missing
    // name.
    EXPECT_EQ(openSceneFile("Pics").error, FILE_NOT_REGULAR);
    useSceneFiles(nullptr);
    closeArchive();
}

// Names are bytes, as in a folder: those stored, or the UTF-8 of a name marked as UTF-8.
TEST(Archive, NamesBeyondAsciiAreTheirBytes) {
    std::string zip = tree({{"quondata.dk", "s"}, {"pics/AA.bmp", "sjis"}, {"pics/BBB.bmp", "u8"}});
    // The placeholders are as long as what replaces them, AA for two bytes and BBB for three. The
    // name lengths and offsets stored in the zip therefore stay right.
    zip = archivemaker::withZipName(zip, "pics/AA.bmp", "pics/\x95\x9e.bmp", false);
    zip = archivemaker::withZipName(zip, "pics/BBB.bmp", "pics/\xe6\x9c\x8d.bmp", true);
    ArchiveOutcome o = openBytes(zip);
    ASSERT_TRUE(o.opened) << o.reason;
    useSceneFiles(&ARCHIVE_FILES);
    // The ASCII letters around the name are asked for in another case, while the bytes beyond
    // ASCII are given just as stored.
    EXPECT_EQ(opened("PICS\\\x95\x9e.bmp"), "sjis");
    EXPECT_EQ(opened("pics\\\xe6\x9c\x8d.BMP"), "u8");
    useSceneFiles(nullptr);
    closeArchive();
}

// A name climbs within the archive, and never out of it: not to the folder the program runs
// in, not to the root.
TEST(Archive, NamesNeverLeaveTheArchive) {
    InTempFolder here;
    // A file that really exists in the working directory: a look-up that fell back to the disk
    // would find it and fail the test.
    writeFile(here.dir.file("secret.bmp"), "on disk");
    ASSERT_TRUE(openBytes(tree({{"Scene/quondata.dk", "scene"}, {"other/x.bmp", "x"}})).opened);
    useSceneFiles(&ARCHIVE_FILES);
    // One step up from Scene/ is the archive's root, which is still inside, so the neighbouring
    // folder can be reached.
    EXPECT_EQ(opened("..\\other\\X.BMP"), "x");
    for (const char* outside :
         {"..\\..\\secret.bmp", "../secret.bmp", "secret.bmp", "/etc/passwd",
          "C:\\Scene\\quondata.dk", "/Scene/quondata.dk", "..\\..\\..\\..\\etc\\passwd"}) {
        EXPECT_EQ(opened(outside), "") << outside;
        // The name also goes straight to opening, without the look-up, so that opening has to
        // refuse it by itself.
        EXPECT_NE(openSceneFile(outside).error, 0) << outside;
    }
    useSceneFiles(nullptr);
    closeArchive();
}

TEST(Archive, TakesTheShallowestSceneFileAndNamesTiesInOtherFolders) {
    // a/QUONDATA.DK lies one folder deep and the other two lie two deep. It wins although it is
    // not the first entry, and its capitals do not matter.
    ASSERT_TRUE(openBytes(tree({{"a/b/quondata.dk", "deep"},
                                {"a/QUONDATA.DK", "top"},
                                {"c/d/quondata.dk", "deep too"}}))
                    .opened);
    EXPECT_STREQ(archiveSceneFileName(), "a/QUONDATA.DK");
    useSceneFiles(&ARCHIVE_FILES);
    // Three entries fit this name somewhere in the archive; "top" shows that look-ups start in the
    // folder of the scene file that was chosen.
    EXPECT_EQ(opened("quondata.dk"), "top");
    useSceneFiles(nullptr);
    // With two at the same least depth there is no way to choose, so the archive is refused and
    // the reason names both as stored.
    ArchiveOutcome tie = openBytes(tree({{"a/quondata.dk", "1"}, {"b/Quondata.dk", "2"}}));
    EXPECT_FALSE(tie.opened);
    EXPECT_STREQ(tie.reason, "holds several scene files at the same depth: a/quondata.dk, "
                             "b/Quondata.dk");
    closeArchive();
}

// Every format a scene comes in gives back the same names and bytes.
TEST(Archive, ReadsEachFormat) {
    std::string big(100000, 'z');
    // Starts with an entry for the folder itself, which must neither be taken for a file nor be
    // counted.
    std::vector<Entry> entries = {{"s/", "", AE_IFDIR},
                                  {"s/quondata.dk", "scene"},
                                  {"s/pics/cel.bmp", big},
                                  {"s/empty.mp3", ""}};
    struct Format {
        const char* format;
        const char* options;
        const char* filter;
    };
    for (Format f :
         {Format{"zip", "zip:compression=store", nullptr},
          Format{"zip", "zip:compression=deflate", nullptr}, Format{"7zip", nullptr, nullptr},
          Format{"pax", nullptr, nullptr}, Format{"ustar", nullptr, "gzip"}}) {
        SCOPED_TRACE(std::string(f.format) + (f.options ? f.options : "") +
                     (f.filter ? "+gz" : ""));
        ArchiveOutcome o = openBytes(make(entries, f.format, f.options, f.filter));
        ASSERT_TRUE(o.opened) << o.reason;
        // The two files with bytes and the empty one; the folder entry s/ is left out.
        EXPECT_EQ(archiveEntryCount(), 3);
        useSceneFiles(&ARCHIVE_FILES);
        EXPECT_EQ(opened("PICS\\cel.bmp"), big);
        EXPECT_EQ(opened("quondata.dk"), "scene");
        // Asked by size, because opened() would give "" for a missing file too.
        EXPECT_EQ(openSceneFile("empty.mp3").size, 0);
        useSceneFiles(nullptr);
    }
    closeArchive();
}

// A 7z's one reading gives back the packed bytes it has passed: every file of one that spans
// many stretches of its bytes still reads whole, packed or stored.
TEST(Archive, ASevenZipReadsWholeWhileItsPassedBytesGo) {
    std::mt19937 noise(7);
    std::vector<Entry> entries = {{"quondata.dk", "scene"}};
    for (int32_t k = 0; k < 6; ++k) {
        std::string bytes(size_t(300000 + 150000 * k), '\0'); // as good as incompressible
        for (char& c : bytes)
            c = char(noise());
        entries.push_back(Entry{"pics/" + std::to_string(k) + ".bmp", bytes});
    }
    for (const char* options : {"7zip:compression=lzma2", "7zip:compression=store"}) {
        SCOPED_TRACE(options);
        ArchiveOutcome o = openBytes(make(entries, "7zip", options), 64 << 20);
        ASSERT_TRUE(o.opened) << o.reason;
        useSceneFiles(&ARCHIVE_FILES);
        for (const Entry& e : entries)
            EXPECT_TRUE(opened(e.name.c_str()) == e.bytes) << e.name;
        useSceneFiles(nullptr);
    }
    closeArchive();
}

std::vector<Entry> manyEntries(int32_t count) {
    // The scene file comes on top of count, so count + 1 entries are made. The others are empty,
    // so that the number of entries is what passes a limit, not their bytes.
    std::vector<Entry> entries = {{"quondata.dk", "scene"}};
    for (int32_t k = 0; k < count; ++k)
        entries.push_back(Entry{"e/" + std::to_string(k), ""});
    return entries;
}

// CRC-32 as 7z (and zip) use it.
uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = ~0u;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int32_t k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string littleEndianBytes(uint64_t value, int32_t bytes) {
    std::string out;
    for (int32_t k = 0; k < bytes; ++k)
        out += char(value >> (8 * k));
    return out;
}

// A 7z of the packed streams and then the header; with crcs, the start header's and the
// header's CRCs are right, as the library checks before it unpacks a packed header.
std::string sevenZipOf(const std::string& packed, const std::string& header, bool crcs = false) {
    std::string next = littleEndianBytes(packed.size(), 8) + littleEndianBytes(header.size(), 8) +
                       littleEndianBytes(crcs ? crc32Of(header) : 0, 4);
    std::string start("7z\xBC\xAF\x27\x1C\x00\x04", 8);
    start += littleEndianBytes(crcs ? crc32Of(next) : 0, 4);
    return start + next + packed + header;
}

// 99 999 999 as a 7z number, just under the library's own limit on what it sets aside.
const std::string MILLIONS = "\xF0\xFF\xE0\xF5\x05";

// A plain 7z header that claims 99 999 999 files.
const std::string MILLIONS_HEADER = "\x01\x05" + MILLIONS + std::string(70, '\0');

// A 7z of a few bytes whose plain header claims 99 999 999 files: the library would set aside
// room for them all before its limit on entries applied.
std::string sevenZipClaimingMillions() {
    return sevenZipOf("", MILLIONS_HEADER);
}

// A 7z number below 2^14.
std::string sevenZipNumber(size_t n) {
    return n < 0x80 ? std::string(1, char(n)) : std::string{char(0x80 | (n >> 8)), char(n)};
}

// A 7z whose header is header packed with LZMA, as 7-Zip writes its headers, saying that it
// unpacks to unpackedSize (a 7z number).
std::string sevenZipWithPackedHeader(const std::string& header, const std::string& unpackedSize) {
    std::string alone; // the .lzma form: 5 bytes of properties, 8 of size, then the stream
    archive* a = archive_write_new();
    archive_write_set_format_raw(a);
    archive_write_add_filter_lzma(a);
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &alone, nullptr, archivemaker::append, nullptr);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, "header");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_write_header(a, entry);
    archive_write_data(a, header.data(), header.size());
    archive_entry_free(entry);
    archive_write_close(a);
    archive_write_free(a);
    std::string packed = alone.substr(13), end(1, '\0');
    std::string encoded = "\x17\x06" + end + "\x01\x09" + sevenZipNumber(packed.size()) + end +
                          "\x07\x0B\x01" + end + "\x01\x23\x03\x01\x01\x05" + alone.substr(0, 5) +
                          "\x0C" + unpackedSize + end + end;
    return sevenZipOf(packed, encoded);
}

// The claim of millions in a packed header: the library would unpack it and then set aside
// the room (8.8 GB of address space).
std::string sevenZipPackedClaimingMillions() {
    return sevenZipWithPackedHeader(MILLIONS_HEADER, sevenZipNumber(MILLIONS_HEADER.size()));
}

// Headers whose other counts claim millions: a plain header's packed streams, and the
// folders of the stream description that says how a packed header is packed (the library
// sets aside about 100 bytes for each before it looks further).
std::string sevenZipStreamsClaimingMillions() {
    return sevenZipOf("", "\x01\x04\x06" + std::string(1, '\0') + MILLIONS + std::string(70, '\0'));
}
std::string sevenZipPackedFoldersClaimingMillions() {
    std::string end(1, '\0');
    return sevenZipOf(std::string(16, '\0'), "\x17\x06" + end + "\x01\x09\x10" + end + "\x07\x0B" +
                                                 MILLIONS + end + std::string(40, '\0'));
}

// A 7z of one empty plain header that says it is a megabyte long.
std::string headerPastItsEnd() {
    std::string bytes = sevenZipOf("", std::string("\x01\x00", 2));
    bytes.replace(20, 8, littleEndianBytes(1 << 20, 8));
    return bytes;
}

// Bytes that do not compress, so that one flipped among their packed form is damage.
std::string noiseBytes(size_t size) {
    std::string noise(size, 0);
    uint32_t seed = 1;
    for (char& c : noise)
        c = char((seed = seed * 1103515245u + 12345u) >> 24);
    return noise;
}

// A zip of entries whose file named damaged has a byte of its deflated bytes flipped.
std::string zipDamagedIn(const std::vector<Entry>& entries, const std::string& damaged) {
    std::string bytes = tree(entries);
    bytes[bytes.find(damaged) + damaged.size() + 2000] ^= 0x55;
    return bytes;
}

// One archive that must be refused. what only labels the case in a failure message.
struct Hostile {
    const char* what;
    std::string bytes;
    const char* reason; // a part of the reason
};

std::vector<Hostile> hostileArchives() {
    std::string scene = "quondata.dk";
    std::string zeros(BUDGET + 1, '\0');
    std::string half(BUDGET / 2 + 1000, '\0');
    std::string plain = tree({{scene, "s"}, {"pics/cel.bmp", std::string(4000, 'p')}}, "zip",
                             "zip:compression=store");
    std::string noise = noiseBytes(40000);
    std::vector<Entry> longNames = {{scene, "s"}};
    for (int32_t k = 0; k < 4200; ++k) // 1.08 MB of names, short enough for the reason
        longNames.push_back(Entry{"n/" + std::to_string(k) + std::string(250, 'a'), ""});
    return {
        {"an entry larger than the budget", tree({{scene, "s"}, {"big.bmp", zeros}}),
         "big.bmp claims 1048577 bytes, more than the"},
        {"an entry that claims more than it holds",
         make({{scene, "s"}, {"big.bmp", "", AE_IFREG, "", false, 1 << 30}}, "pax"),
         "big.bmp claims 1073741824 bytes"},
        {"entries past the budget together", tree({{scene, "s"}, {"a.bmp", half}, {"b.bmp", half}}),
         "b.bmp claims"},
        {"names past the budget together, in files of no bytes", tree(longNames),
         "expands past the 1048576 bytes of memory for the scene"},
        {"a symbolic link", make({{scene, "s"}, {"cel.bmp", "", AE_IFLNK, "/etc/passwd"}}, "pax"),
         "cel.bmp is a link"},
        {"a hard link", make({{scene, "s"}, {"cel.bmp", "", AE_IFREG, scene, true}}, "pax"),
         "cel.bmp is a link"},
        {"a pipe", make({{scene, "s"}, {"cel.bmp", "", AE_IFIFO}}, "pax"),
         "cel.bmp is not a plain file"},
        {"a name with ..", tree({{scene, "s"}, {"pics/../../cel.bmp", "x"}}),
         "pics/../../cel.bmp names a place outside the archive"},
        {"an absolute name", make({{scene, "s"}, {"/etc/cel.bmp", "x"}}, "pax"),
         "/etc/cel.bmp names a place outside"},
        {"a name that climbs back in", tree({{scene, "s"}, {"pics/../cel.bmp", "x"}}),
         "pics/../cel.bmp names a place outside the archive"},
        {"a drive letter", tree({{scene, "s"}, {"C:\\cel.bmp", "x"}}), "names a place outside"},
        {"a lower-case drive letter", tree({{scene, "s"}, {"c:\\cel.bmp", "x"}}),
         "cel.bmp names a place outside the archive"},
        {"an encrypted entry",
         make({{scene, "s"}}, "zip", "zip:encryption=zipcrypt", nullptr, "pw"),
         "quondata.dk is encrypted"},
        {"an unsupported method", archivemaker::withZipMethod(plain, 97), "cannot be read"},
        {"a truncated archive", plain.substr(0, plain.size() / 2), "Truncated"},
        {"corrupt deflated bytes", zipDamagedIn({{scene, "s"}, {"cel.bmp", noise}}, "cel.bmp"),
         "cel.bmp cannot be read"},
        {"damage before a name twice",
         zipDamagedIn({{scene, "s"}, {"cel.bmp", noise}, {"x.bmp", "1"}, {"x.bmp", "2"}},
                      "cel.bmp"),
         "cel.bmp cannot be read"},
        {"damage before a folder spelt as the scene file",
         zipDamagedIn({{"QUONDATA.DK", "s"}, {"cel.bmp", noise}, {"quondata.dk/x", "x"}},
                      "cel.bmp"),
         "cel.bmp cannot be read"},
        {"not an archive", std::string("just some text\n"), "not an archive that dolvan reads"},
        {"no scene file", tree({{"pics/cel.bmp", "x"}}), "holds no scene file (quondata.dk)"},
        {"a name twice", tree({{scene, "s"}, {"cel.bmp", "1"}, {"cel.bmp", "2"}}),
         "cel.bmp is in the archive twice"},
        {"a 7z that claims millions of entries", sevenZipClaimingMillions(),
         "holds more than 65536 entries"},
        {"a 7z whose packed header claims millions of entries", sevenZipPackedClaimingMillions(),
         "holds more than 65536 entries"},
        {"a 7z whose header claims millions of entries and is cut short",
         sevenZipClaimingMillions().substr(0, 32 + 40), "holds more than 65536 entries"},
        {"a 7z whose header claims millions of packed streams", sevenZipStreamsClaimingMillions(),
         "holds more than 65536 entries"},
        {"a 7z whose packed header's description claims millions of folders",
         sevenZipPackedFoldersClaimingMillions(), "holds more than 65536 entries"},
        {"a 7z whose header runs past its end", headerPastItsEnd(),
         "damaged archive: its header runs past its end"},
        {"a 7z whose packed header unpacks past the budget",
         sevenZipWithPackedHeader(std::string("\x01\x00", 2), MILLIONS),
         "its header expands past the"},
        {"a folder spelt as the scene file", tree({{"QUONDATA.DK", "s"}, {"quondata.dk/x", "x"}}),
         "QUONDATA.DK is hidden by a folder named quondata.dk beside it"},
    };
}

// Each is refused with its own one-line reason, holding nothing afterwards.
TEST(Archive, RefusesHostileArchivesWithTheirReason) {
    for (const Hostile& h : hostileArchives()) {
        ArchiveOutcome o = openBytes(h.bytes);
        EXPECT_FALSE(o.opened) << h.what;
        EXPECT_NE(std::string(o.reason).find(h.reason), std::string::npos)
            << h.what << ": " << o.reason;
        EXPECT_EQ(std::string(o.reason).find('\n'), std::string::npos) << h.what;
        // Checked before anything calls closeArchive, so the refused opening itself must have let
        // go of the entries it had already expanded.
        EXPECT_EQ(archiveHeldBytes(), 0u) << h.what;
    }
}

// A tar.gz's files are kept as they inflate, beside the survey that decides: a refusal that
// only the whole list or its totals show is the tar's own, and gives back all that was kept.
TEST(Archive, ATarGzRefusedLateIsRefusedAsTheTarAndKeepsNothing) {
    std::string scene = "quondata.dk", quarter(BUDGET / 4, 'q');
    // clang-format off
    const std::vector<std::vector<Entry>> refused = {
        {{scene, "s"}, {"a.bmp", quarter}, {"b.bmp", quarter}, {"a.bmp", "2"}},
        {{"QUONDATA.DK", "s"}, {"a.bmp", quarter}, {"quondata.dk/x", "x"}},
        {{"a/" + scene, "s"}, {"a/p.bmp", quarter}, {"b/" + scene, "s"}},
        {{"a.bmp", quarter}, {"b.bmp", quarter}},
        {{scene, "s"}, {"a.bmp", quarter}, {"b.bmp", quarter}, {"c.bmp", quarter},
         {"d.bmp", quarter}},
    };
    // clang-format on
    for (const std::vector<Entry>& entries : refused) {
        ArchiveOutcome tar = openBytes(make(entries, "ustar"));
        ArchiveOutcome gz = openBytes(make(entries, "ustar", nullptr, "gzip"));
        EXPECT_FALSE(tar.opened);
        EXPECT_FALSE(gz.opened);
        EXPECT_STREQ(gz.reason, tar.reason);
        EXPECT_EQ(heldMemoryInUse(), 0u) << gz.reason;
    }
}

// The limit is on entries, the scene file among them: exactly as many as held open, one more
// is refused, in a zip (whose entries are counted before the library reads them) and a tar.gz.
TEST(Archive, HoldsExactlyTheLimitOfEntries) {
    struct Case {
        const char* format;
        const char* filter;
        int32_t entries; // with the scene file
        bool opens;
    };
    for (Case c : {Case{"zip", nullptr, MAX_ARCHIVE_ENTRIES, true},
                   Case{"zip", nullptr, MAX_ARCHIVE_ENTRIES + 1, false},
                   Case{"ustar", "gzip", MAX_ARCHIVE_ENTRIES, true},
                   Case{"ustar", "gzip", MAX_ARCHIVE_ENTRIES + 1, false}}) {
        SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.entries));
        // Room for every entry's row and name: only the count is at stake.
        ArchiveOutcome o =
            openBytes(make(manyEntries(c.entries - 1), c.format, nullptr, c.filter), 8 * BUDGET);
        EXPECT_EQ(o.opened, c.opens) << o.reason;
        if (c.opens) {
            EXPECT_EQ(archiveEntryCount(), c.entries);
            EXPECT_STREQ(archiveSceneFileName(), "quondata.dk");
        } else {
            EXPECT_STREQ(o.reason, "holds more than 65536 entries");
        }
    }
    closeArchive();
}

// An lzh does not say how its names are written: they read in the first of UTF-8, code page
// 932 and code page 1252 that reads them all, and come out in UTF-8.
TEST(Archive, ReadsAnLzhsNamesInTheFirstCharsetThatReadsThemAll) {
    struct Case {
        const char* what;
        std::string stored; // beside quondata.dk
        std::string read;
    };
    for (const Case& c : {
             Case{"UTF-8, as lha writes on Linux and macOS", "pics\\caf\xc3\xa9.bmp",
                  "pics/caf\xc3\xa9.bmp"},
             Case{"code page 932, a 5C ending a character", "pics\\\x95\x5c.bmp",
                  "pics/\xe8\xa1\xa8.bmp"},
             Case{"code page 932, half-width katakana alone", "\xb1\xb2.bmp",
                  "\xef\xbd\xb1\xef\xbd\xb2.bmp"},
             Case{"code page 1252", "caf\xe9.bmp", "caf\xc3\xa9.bmp"},
         }) {
        SCOPED_TRACE(c.what);
        ArchiveOutcome o = openBytes(archivemaker::lzh({{"quondata.dk", "s"}, {c.stored, "p"}}));
        ASSERT_TRUE(o.opened) << o.reason;
        ASSERT_EQ(archiveEntryCount(), 2);
        std::vector<std::string> names = {archiveEntryName(0), archiveEntryName(1)};
        std::vector<std::string> want = {c.read, "quondata.dk"};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
    }
    closeArchive();
}

// An entry named in UTF-8 (a zip's flag, an lzh read into UTF-8) is found from a scene
// written in a code page by the UTF-8 form of its names, in any ASCII letter case: the
// entry's name is itself, not read again as the code page.
TEST(Archive, FindsEntriesInUtf8FromACodePageScene) {
    std::string cafe =
        archivemaker::withZipName(tree({{"quondata.dk", "s"}, {"Pics/CafAB.BMP", "cafe"}}),
                                  "Pics/CafAB.BMP", "Pics/Caf\xc3\xa9.BMP", true);
    std::string katakana =
        archivemaker::withZipName(tree({{"quondata.dk", "s"}, {"Pics/AAA.BMP", "a"}}),
                                  "Pics/AAA.BMP", "Pics/\xe3\x82\xa2.BMP", true);
    std::string lzh = archivemaker::lzh({{"quondata.dk", "s"}, {"PICS\\\x83\x41.BMP", "a"}});
    struct Case {
        const char* what;
        NameEncoding encoding;
        const std::string& archive;
        const char* name;
    };
    for (const Case& c : {
             Case{"1252, as stored", NAMES_CP1252, cafe, "Pics\\Caf\xe9.BMP"},
             Case{"1252, in another case", NAMES_CP1252, cafe, "pics\\caf\xe9.bmp"},
             Case{"932, as stored", NAMES_CP932, katakana, "Pics\\\x83\x41.BMP"},
             Case{"932, in another case", NAMES_CP932, katakana, "PICS\\\x83\x41.bmp"},
             Case{"932 from an lzh, in another case", NAMES_CP932, lzh, "pics\\\x83\x41.bmp"},
         }) {
        SCOPED_TRACE(c.what);
        ArchiveOutcome o = openBytes(c.archive);
        ASSERT_TRUE(o.opened) << o.reason;
        setSceneEncoding(c.encoding);
        useSceneFiles(&ARCHIVE_FILES);
        EXPECT_NE(opened(c.name), "");
        useSceneFiles(nullptr);
        setSceneEncoding(NAMES_UTF8);
    }
    closeArchive();
}

// A read gives what is left of the file from its offset, and nothing from its end on.
TEST(Archive, ReadsAtAnOffsetUpToTheEnd) {
    ASSERT_TRUE(openBytes(tree({{"quondata.dk", "s"}, {"cel.bmp", "0123456789"}})).opened);
    useSceneFiles(&ARCHIVE_FILES);
    SceneFile file = openSceneFile(lookUpSceneFile("cel.bmp").c_str());
    ASSERT_EQ(file.error, 0);
    struct Case {
        int64_t offset;
        int32_t count;
        std::string got;
    };
    for (const Case& c : {Case{0, 4, "0123"}, Case{7, 10, "789"}, Case{9, 1, "9"}, Case{10, 10, ""},
                          Case{12, 10, ""}}) {
        std::string out(16, '-');
        int32_t got =
            readSceneFile(file, c.offset, reinterpret_cast<unsigned char*>(out.data()), c.count);
        EXPECT_EQ(out.substr(0, size_t(std::max(got, 0))), c.got) << "from " << c.offset;
        EXPECT_EQ(out.substr(size_t(std::max(got, 0))),
                  std::string(16 - size_t(std::max(got, 0)), '-'))
            << "nothing written past what was read, from " << c.offset;
    }
    closeSceneFile(file);
    useSceneFiles(nullptr);
    closeArchive();
}

// The command line knows an archive by its first bytes, a plain tar by its ustar mark.
TEST(Archive, KnowsEachFormatByItsFirstBytes) {
    std::vector<Entry> entries = {{"quondata.dk", "s"}};
    struct Case {
        const char* file;
        std::string bytes;
        bool archive;
    };
    TempDir dir;
    for (const Case& c : {
             Case{"a.zip", make(entries, "zip"), true},
             Case{"a.7z", make(entries, "7zip"), true},
             Case{"a.tar", make(entries, "ustar"), true},
             Case{"pax.tar", make(entries, "pax"), true},
             Case{"gnu.tar", make(entries, "gnutar"), true},
             Case{"a.tar.gz", make(entries, "ustar", nullptr, "gzip"), true},
             Case{"a.lzh", archivemaker::lzh({{"quondata.dk", "s"}}), true},
             Case{"quondata.dk", archivemaker::sceneText(), false},
             Case{"empty", "", false},
         }) {
        writeFile(dir.file(c.file), c.bytes);
        EXPECT_EQ(looksLikeArchive(dir.file(c.file).c_str()), c.archive) << c.file;
    }
    ArchiveOutcome o = openArchiveFile(dir.file("a.tar").c_str(), BUDGET);
    EXPECT_TRUE(o.opened) << o.reason;
    closeArchive();
}

// The open files of the process, where the system lists them; -1 elsewhere.
int32_t openDescriptors() {
    std::error_code error;
    std::filesystem::directory_iterator listing("/proc/self/fd", error);
    if (error) return -1;
    int32_t count = 0;
    for (const auto& entry : listing) {
        (void)entry;
        count += 1;
    }
    return count;
}

// An archive refused for its size is closed again, as every other.
TEST(Archive, ClosesTheFileOfARefusedArchive) {
    if (openDescriptors() < 0) GTEST_SKIP() << "no /proc/self/fd here";
    TempDir dir;
    writeFile(dir.file("big.zip"),
              tree({{"quondata.dk", std::string(4000, 's')}}, "zip", "zip:compression=store"));
    int32_t before = openDescriptors();
    ArchiveOutcome o = openArchiveFile(dir.file("big.zip").c_str(), 1000);
    EXPECT_FALSE(o.opened);
    EXPECT_NE(std::string(o.reason).find("larger than the 1000 bytes"), std::string::npos)
        << o.reason;
    EXPECT_EQ(openDescriptors(), before) << "after the opening";
    EXPECT_FALSE(testArchiveFile(dir.file("big.zip").c_str(), 1000).opened);
    EXPECT_EQ(openDescriptors(), before) << "after the test";
}

// The archive file's own bytes count against the budget while its entries are expanded.
TEST(Archive, TheFileItselfCountsAgainstTheBudget) {
    TempDir dir;
    // Stored, so the file is a little longer than the 524288 bytes of cel.bmp. File and expanded
    // entry together pass 1048576, while the entries alone take about half of it.
    std::string bytes = tree({{"quondata.dk", "s"}, {"cel.bmp", std::string(BUDGET / 2, 'r')}},
                             "zip", "zip:compression=store");
    writeFile(dir.file("scene.zip"), bytes);
    EXPECT_TRUE(openBytes(bytes, BUDGET).opened) << "in memory, the bytes are the caller's";
    ArchiveOutcome o = openArchiveFile(dir.file("scene.zip").c_str(), BUDGET);
    EXPECT_FALSE(o.opened);
    EXPECT_NE(std::string(o.reason).find("cel.bmp claims 524288 bytes"), std::string::npos)
        << o.reason;
    closeArchive();
    // Twice the budget has room for both the file and its entries, so the same archive passes.
    EXPECT_TRUE(testArchiveFile(dir.file("scene.zip").c_str(), 2 * BUDGET).opened);
    EXPECT_EQ(archiveHeldBytes(), 0u) << "a test holds nothing";
    closeArchive();
}

// Start-up on an archive loads the same pictures as start-up in the folder it was made of,
// and tells which files the scene used.
TEST(Archive, StartUpLoadsTheSceneFromTheArchive) {
    std::string picture = readFile(DOLVAN_SOURCE_DIR "/tests/fixtures/bmp/im_v3_24.bmp");
    std::string track = readFile(DOLVAN_SOURCE_DIR "/demo/music/waltz.mp3");
    TempDir dir;
    writeFile(dir.file("scene/quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("scene/pics/cel.bmp"), picture);
    // The archive spells the names in another case than the folder does, so the picture named in
    // the scene text is found only through the look-up.
    writeFile(dir.file("scene.zip"), tree({{"Scene/Quondata.dk", archivemaker::sceneText()},
                                           {"Scene/Pics/CEL.BMP", picture},
                                           {"Scene/readme.txt", "hello"}}));
    Scene fromFolder{}, fromArchive{};
    {
        // The block ends before the archive is used: the working directory is put back then, so
        // the second start-up does not run in the scene's folder.
        InTempFolder here;
        SceneArgument folder{SCENE_FOLDER, dir.file("scene")};
        std::string reason;
        ASSERT_TRUE(enterScene(folder, reason)) << reason;
        startUp(fromFolder, folder);
    }
    // No enterScene here: start-up is given the archive's path and opens it by itself.
    startUp(fromArchive, SceneArgument{SCENE_ARCHIVE, dir.file("scene.zip")});
    useSceneFiles(nullptr);
    Image* a = celRecord(fromFolder, 1).image;
    Image* b = celRecord(fromArchive, 1).image;
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    for (int32_t y = 0; y < a->height; ++y)
        for (int32_t x = 0; x < a->width; ++x)
            ASSERT_EQ(readPixel(a, x, y), readPixel(b, x, y)) << x << "," << y;
    // The first pair of numbers in sceneText is 10 and 20, so this shows that the scene text was
    // parsed and not only the picture loaded.
    EXPECT_EQ(posX(fromArchive, 1, 0), 10);
    ASSERT_EQ(archiveEntryCount(), 3);
    // The archive is still open, so its record of use can be read although the files are no longer
    // chosen. The scene file and the picture count as used; readme.txt, which the scene never
    // names, must not.
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(archiveEntryUsed(k), std::string(archiveEntryName(k)) != "Scene/readme.txt")
            << archiveEntryName(k);
    closeArchive();
}

// Damage further into an archive than the loading has come was found before the loading
// began when archives were read whole first, and is still told before a missing picture, in
// a format that reads the scene file first and in one that does not.
TEST(Archive, DamageFoundWhileLoadingIsToldFirst) {
    std::string noise = noiseBytes(40000);
    std::vector<Entry> entries = {{"quondata.dk", archivemaker::sceneText()},
                                  {"pics/other.bmp", noise}};
    std::string zip = tree(entries), sevenZip = tree(entries, "7zip");
    std::string damagedZip = zipDamagedIn(entries, "pics/other.bmp");
    std::string damagedSevenZip = sevenZip;
    damagedSevenZip[32 + 20000] ^= 0x55; // its packed streams begin after the 32-byte header
    struct Case {
        const char* name;
        std::string bytes;
        const char* told; // the start of what standard error tells, after the path
    };
    TempDir dir;
    for (const Case& c : {Case{"whole.zip", zip, "pics\\cel.bmp - file not found"},
                          Case{"whole.7z", sevenZip, "pics\\cel.bmp - file not found"},
                          Case{"damaged.zip", damagedZip, "dolvan: PATH: "},
                          Case{"damaged.7z", damagedSevenZip, "dolvan: PATH: "}}) {
        std::string path = dir.file(c.name);
        writeFile(path, c.bytes);
        ChildResult run = runInChild([&] {
            Scene scene{};
            startUp(scene, SceneArgument{SCENE_ARCHIVE, path});
        });
        std::string told = c.told;
        if (told.find("PATH") != std::string::npos) told.replace(told.find("PATH"), 4, path);
        EXPECT_EQ(run.exitStatus, 1) << c.name;
        EXPECT_EQ(run.standardError.substr(0, told.size()), told) << c.name;
        if (std::string(c.name).find("damaged") == 0) {
            EXPECT_NE(run.standardError.find("amaged"), std::string::npos)
                << c.name << ": " << run.standardError;
        }
    }
}

// A 24-bit BMP of width x height, its pixels all zero.
std::string blackPicture(int32_t width, int32_t height) {
    uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u, pixels = rowBytes * uint32_t(height);
    std::string bmp = "BM";
    auto put = [&bmp](uint32_t value, int32_t bytes) {
        for (int32_t k = 0; k < bytes; ++k)
            bmp += char(value >> (8 * k));
    };
    for (uint32_t v : {54 + pixels, 0u, 54u, 40u, uint32_t(width), uint32_t(height)})
        put(v, 4);
    put(1, 2);
    put(24, 2);
    for (uint32_t v : {0u, pixels, 0u, 0u, 0u, 0u})
        put(v, 4);
    return bmp + std::string(pixels, '\0');
}

// The archive's pictures and the images made of them share the one budget: a scene whose
// picture and its image pass it together is refused with the budget's reason, where the same
// scene in a folder loads (its image alone fits).
TEST(Archive, HeldBytesAndImagesShareTheOneBudget) {
    TempDir dir;
    std::string picture = blackPicture(512, 512); // 786 486 bytes, an image of 1 MiB
    writeFile(dir.file("scene/quondata.dk"), archivemaker::sceneText());
    writeFile(dir.file("scene/pics/cel.bmp"), picture);
    writeFile(dir.file("scene.zip"),
              tree({{"quondata.dk", archivemaker::sceneText()}, {"pics/cel.bmp", picture}}));
    auto start = [&](SceneArgument argument) {
        return runInChild([&] {
            setImageMemoryBudget(3 * BUDGET / 2);
            Scene scene{};
            std::string reason;
            if (argument.kind == SCENE_FOLDER && !enterScene(argument, reason)) return;
            startUp(scene, argument);
            std::fprintf(stderr, "image %s\n", celRecord(scene, 1).image ? "made" : "none");
        });
    };
    ChildResult folder = start(SceneArgument{SCENE_FOLDER, dir.file("scene")});
    EXPECT_EQ(folder.standardError, "image made\n");
    ChildResult archive = start(SceneArgument{SCENE_ARCHIVE, dir.file("scene.zip")});
    EXPECT_EQ(archive.exitStatus, 1);
    EXPECT_EQ(archive.standardError,
              "dolvan: pics\\cel.bmp expands past the 1572864 bytes of memory "
              "for the scene, with what is read before it\n");
}

// A scene file naming each picture in turn as a cel line, then the tracks.
std::string sceneNaming(const std::vector<std::string>& pictures,
                        const std::vector<std::string>& tracks) {
    std::string text = "pics\\\r\n";
    for (const std::string& name : pictures) {
        for (int s = 0; s < 10; ++s)
            text += s == 0 ? " 10  20 " : "999   0 ";
        text += "  1   0 " + name + "\r\n";
    }
    text += "END\r\nmusic\\\r\n1\r\n0\r\n0\r\n";
    for (const std::string& track : tracks)
        text += track + "\r\n";
    return text;
}

// Pictures that inflate in another order than the cels name them (a tar.gz inflates in its
// own order, the scene file last) are settled in cel order: a picture past the budget is
// refused before a missing track further on is told, and a picture that two cels name is
// read into both images before its bytes go.
TEST(Archive, PicturesInflatingOutOfCelOrderSettleInCelOrder) {
    TempDir dir;
    std::string small = blackPicture(64, 64), big = blackPicture(512, 512);
    auto start = [&](const std::vector<Entry>& entries, const std::string& check) {
        writeFile(dir.file("scene.tar.gz"), make(entries, "ustar", nullptr, "gzip"));
        return runInChild([&] {
            setImageMemoryBudget(3 * BUDGET / 2);
            Scene scene{};
            startUp(scene, SceneArgument{SCENE_ARCHIVE, dir.file("scene.tar.gz")});
            for (int32_t cel = 1; cel <= scene.celCount; ++cel) {
                const Image* image = celRecord(scene, cel).image;
                std::fprintf(stderr, "%d:%s ", cel,
                             image && imageRowIfPresent(image, 0) ? "read" : "none");
            }
            std::fprintf(stderr, "%s\n", check.c_str());
        });
    };
    ChildResult refused = start({{"pics/c.bmp", big},
                                 {"pics/b.bmp", small},
                                 {"pics/a.bmp", small},
                                 {"quondata.dk", sceneNaming({"a", "b", "c", "a"}, {"gone.mp3"})}},
                                "");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError, "dolvan: pics\\c.bmp expands past the 1572864 bytes of memory "
                                     "for the scene, with what is read before it\n");
    // Cels between the two namings of a give its first reading time to end.
    std::vector<std::string> names = {"a"};
    std::string told = "1:read ";
    for (int32_t cel = 2; cel <= 40; ++cel) {
        names.push_back(cel < 40 ? "b" : "a");
        told += std::to_string(cel) + ":read ";
    }
    ChildResult shared = start(
        {{"pics/b.bmp", small}, {"pics/a.bmp", small}, {"quondata.dk", sceneNaming(names, {})}},
        "loaded");
    EXPECT_EQ(shared.exitStatus, 0);
    EXPECT_EQ(shared.standardError, told + "loaded\n");
}

} // namespace

namespace {

// An archive cut anywhere is refused with a reason that says what happened: where the library
// gives none, "cut short", never an unknown fault. Each kind is cut at every length.
TEST(Archive, ACutArchiveIsToldAsCutShort) {
    const std::vector<Entry> scene = {{"quondata.dk", std::string(300, 'q')},
                                      {"pics/c.bmp", "BM" + std::string(200, 'c')}};
    int32_t cutShort = 0;
    for (auto [format, options] :
         {std::pair<const char*, const char*>{"zip", "zip:compression=store"},
          {"zip", "zip:compression=deflate"},
          {"7zip", nullptr},
          {"ustar", nullptr}}) {
        std::string whole = tree(scene, format, options);
        for (size_t n = 1; n < whole.size(); ++n) {
            ArchiveOutcome o = openBytes(whole.substr(0, n));
            if (o.opened) continue;
            EXPECT_EQ(std::strstr(o.reason, "unknown fault"), nullptr)
                << format << " cut at " << n << ": " << o.reason;
            cutShort += std::strstr(o.reason, "cut short") != nullptr;
        }
    }
    EXPECT_GT(cutShort, 0); // the cuts reach the reason the library leaves unsaid
    closeArchive();
}

} // namespace
