// The thumbnail cache and the chooser's grid: MD5 names, file URIs, notes that must match the
// file, failures kept with their reason, and where a click lands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "chooser/chooser.h"
#include "platform/system/program_path.h"
#include "tests/support.h"
#include "thumbs/md5.h"
#include "thumbs/thumbnail_cache.h"

namespace {

TEST(Thumbs, Md5IsRfc1321s) {
    // clang-format off
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // The standard's own example: the thumbnail of /home/jens/photos/me.png.
        {"file:///home/jens/photos/me.png", "c6ee772d9e49320e97ec29a7eb5b1697"},
    };
    // clang-format on
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(md5Hex(text), digest) << text;
    // Lengths around the padding's edge (55, 56 and 64 bytes) take one or two blocks.
    EXPECT_EQ(md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(Thumbs, FileUrisEscapeWhatAPathMayHold) {
    EXPECT_EQ(fileUri("/a/b c/quondata.dk"), "file:///a/b%20c/quondata.dk");
    EXPECT_EQ(fileUri("/x/caf\xC3\xA9 100%/#?.zip"), "file:///x/caf%C3%A9%20100%25/%23%3F.zip");
    EXPECT_EQ(fileUri("/a/./b/../c"), "file:///a/c");
}

struct Kept {
    TempDir dir;
    std::string root = dir.file("thumbnails");
    std::string file = dir.file("scene.zip");
    Kept() { writeFile(file, "a scene"); }
    // A normal thumbnail of file as its notes are now, or with mtime in their place.
    void keep(const std::string& mtime = std::string()) {
        ThumbnailNotes notes = thumbnailNotes(file.c_str());
        if (!mtime.empty()) notes.mtime = mtime;
        ASSERT_TRUE(makeThumbnailFolder(root, "normal"));
        uint32_t pixels[6] = {0xFF102030u, 0xFF405060u, 0xFF708090u,
                              0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF000000u};
        PngText texts[] = {{"Thumb::URI", notes.uri.c_str()},
                           {"Thumb::MTime", notes.mtime.c_str()}};
        std::string place = thumbnailPath(root, notes.uri, "normal");
        std::string written = temporaryThumbnailPath(place);
        ASSERT_TRUE(writePng(written.c_str(), pixels, 3, 2, texts, 2));
        ASSERT_TRUE(putThumbnailInPlace(written, place));
    }
};

TEST(Thumbs, AKeptThumbnailIsTakenOnlyWhileItsFileIsUnchanged) {
    Kept k;
    ThumbnailNotes notes = thumbnailNotes(k.file.c_str());
    EXPECT_EQ(cachedThumbnail(k.root, notes).kind, CACHED_NONE);
    k.keep();
    std::string place = thumbnailPath(k.root, notes.uri, "normal");
    EXPECT_EQ(place, k.root + "/normal/" + md5Hex(notes.uri) + ".png");
    struct stat st {};
    ASSERT_EQ(stat(place.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CachedThumbnail cached = cachedThumbnail(k.root, notes);
    ASSERT_EQ(cached.kind, CACHED_PICTURE);
    EXPECT_EQ(cached.png.width, 3);
    EXPECT_EQ(cached.png.height, 2);
    EXPECT_EQ(cached.png.pixels[4], 0xFFD0E0F0u);
    // Kept for another time of the file: out of date.
    k.keep("12345");
    EXPECT_EQ(cachedThumbnail(k.root, notes).kind, CACHED_NONE);
    // Nothing is left beside it.
    int32_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(k.root + "/normal"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(Thumbs, AFailureIsKeptWithItsReason) {
    Kept k;
    ThumbnailNotes notes = thumbnailNotes(k.file.c_str());
    std::string reason = "line 7: picture not found: pics/\xE5\xB8\xAF.bmp";
    ASSERT_TRUE(noteFailedThumbnail(k.root, notes, reason));
    CachedThumbnail cached = cachedThumbnail(k.root, notes);
    EXPECT_EQ(cached.kind, CACHED_FAILURE);
    EXPECT_EQ(cached.reason, reason);
    // A picture kept later (the scene mended) comes first.
    k.keep();
    EXPECT_EQ(cachedThumbnail(k.root, notes).kind, CACHED_PICTURE);
    EXPECT_EQ(std::string(FAILED_THUMBNAILS).rfind("fail/dolvan-", 0), 0u);
}

TEST(Thumbs, ADamagedOrMissingPngIsNone) {
    TempDir dir;
    ReadPng png;
    EXPECT_FALSE(readPng(dir.file("none.png").c_str(), png));
    writeFile(dir.file("cut.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    EXPECT_FALSE(readPng(dir.file("cut.png").c_str(), png));
}

TEST(Chooser, ClicksLandInTheBoxUnderThem) {
    // clang-format off
    const struct { int32_t x, y, slot; } clicks[] = {
        {0, 0, -1}, {0, 15, -1}, {0, 16, 0}, {159, 127, 0}, {160, 16, 1}, {639, 16, 3},
        {0, 128, 4}, {639, 463, 15}, {0, 464, -1}, {640, 100, -1}, {-1, 100, -1},
    };
    // clang-format on
    for (const auto& c : clicks)
        EXPECT_EQ(chooserSlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
    for (int32_t slot = 0; slot < CHOOSER_PER_PAGE; ++slot) {
        ChooserBox box = chooserBox(slot);
        EXPECT_EQ(chooserSlotAt(box.left, box.top), slot);
        // The name's row lies under the picture, inside the box.
        EXPECT_EQ((box.nameRow - 1) * 16, box.top + CHOOSER_PICTURE_HEIGHT);
    }
}

TEST(Chooser, ARestartCarriesTheChooser) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(programStartWords(ProgramStart{"a b", nullptr, -1}), (Words{"--", "a b"}));
    EXPECT_EQ(programStartWords(ProgramStart{"/s", "/c", 2}),
              (Words{"--chooser", "/c", "--page", "3", "--", "/s"}));
    EXPECT_EQ(programStartWords(ProgramStart{"/c", nullptr, 0}),
              (Words{"--page", "1", "--", "/c"}));
}

} // namespace
