// The thumbnail cache: names by MD5 of the URI, notes checked against the file, writes whole.
#include "thumbs/thumbnail_cache.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "thumbs/md5.h"

namespace fs = std::filesystem;

// Finds, checks and writes cached thumbnails for files named by URI. thumbnailNotes gives a file's
// URI and time; the MD5 of the URI gives the PNG's name, and the same two notes inside the PNG
// decide whether it still counts. Empty notes mean that the file is unknown, and then nothing is
// looked up or noted. Writing goes folder first, then a temporary file, then a rename to the final
// name. The version is part of this folder's name, so a build of another version does not find
// these failures.
const char FAILED_THUMBNAILS[] = "fail/dolvan-" DOLVAN_VERSION;
// A const at namespace scope is private to its source file by default; the extern declarations in
// the header give both names external linkage.
const char FAILURE_KEY[] = "X-dolvan::Reason";

namespace {

// char8_t tells fs::path that the bytes are UTF-8; plain char would be read in the system's own
// encoding, which on Windows may differ.
fs::path pathOf(const std::string& utf8) {
    return fs::path(reinterpret_cast<const char8_t*>(utf8.c_str()));
}

std::string utf8Of(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.c_str()), text.size());
}

// The first chunk with this keyword wins. The pointer leads into png.texts and dies when that
// changes.
const std::string* textOf(const ReadPng& png, const char* key) {
    for (const auto& [k, text] : png.texts)
        if (k == key) return &text;
    return nullptr;
}

// Whether a cached PNG was made from the file as notes describe it now.
bool notesMatch(const ReadPng& png, const ThumbnailNotes& notes) {
    const std::string* uri = textOf(png, "Thumb::URI");
    const std::string* mtime = textOf(png, "Thumb::MTime");
    return uri && mtime && *uri == notes.uri && *mtime == notes.mtime;
}

} // namespace

std::string fileUri(const char* path) {
    std::error_code fault;
    fs::path absolute = fs::absolute(pathOf(path), fault);
    if (fault) return std::string();
    // Normalised by text alone, so /a/../b and /b get one URI and one thumbnail, but symbolic
    // links are not resolved.
    std::u8string generic = absolute.lexically_normal().generic_u8string();
    std::string uri = "file://";
    if (generic.empty() || generic[0] != u8'/') uri += "/"; // a drive letter: file:///C:/...
    static const char KEPT[] = "-._~!$&'()*+,=:@/";
    for (char8_t c8 : generic) {
        unsigned char c = static_cast<unsigned char>(c8);
        // isalnum depends on the locale; the second test keeps bytes of UTF-8 sequences out, so é
        // becomes %C3%A9.
        if (std::isalnum(c) && c < 0x80)
            uri += char(c);
        else if (c != 0 && std::strchr(KEPT, c))
            uri += char(c);
        else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

ThumbnailNotes thumbnailNotes(const char* file) {
    ThumbnailNotes notes{fileUri(file), std::string()};
    std::error_code fault;
    fs::file_time_type changed = fs::last_write_time(pathOf(file), fault);
    if (fault) return ThumbnailNotes{std::string(), std::string()};
    auto since = std::chrono::file_clock::to_sys(changed).time_since_epoch();
    // Whole seconds, the fraction cut off: 12.9 is noted as 12. The text is compared exactly, so
    // writer and reader must both get it here.
    notes.mtime = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    return notes;
}

std::string thumbnailPath(const std::string& root, const std::string& uri, const char* kind) {
    return utf8Of(pathOf(root) / pathOf(kind) / pathOf(md5Hex(uri) + ".png"));
}

CachedThumbnail cachedThumbnail(const std::string& root, const ThumbnailNotes& notes) {
    CachedThumbnail cached{CACHED_NONE, ReadPng{0, 0, {}, {}}, std::string()};
    if (notes.uri.empty() || notes.mtime.empty()) return cached;
    // The picture is tried first, so a failure noted for the same URI and time does not hide it.
    if (readPng(thumbnailPath(root, notes.uri, "normal").c_str(), cached.png) &&
        notesMatch(cached.png, notes)) {
        cached.kind = CACHED_PICTURE;
        return cached;
    }
    ReadPng failure;
    if (readPng(thumbnailPath(root, notes.uri, FAILED_THUMBNAILS).c_str(), failure) &&
        notesMatch(failure, notes)) {
        const std::string* reason = textOf(failure, FAILURE_KEY);
        cached.kind = CACHED_FAILURE;
        cached.reason = reason ? *reason : std::string();
    }
    // A picture that did not match, or was read only in part, must not reach the caller.
    cached.png = ReadPng{0, 0, {}, {}};
    return cached;
}

bool makeThumbnailFolder(const std::string& root, const char* kind) {
    std::error_code fault;
    fs::path folder = pathOf(root) / pathOf(kind);
    // Its return value is also false when the folder already exists, so only fault tells of
    // failure.
    fs::create_directories(folder, fault);
    if (fault) return false;
    // The standard keeps thumbnails private: they show what the user's files hold.
    for (fs::path at = folder;; at = at.parent_path()) {
        // Climbs from the new folder to root: for a failure folder that is the folder itself,
        // fail, then root.
        fs::permissions(at, fs::perms::owner_all, fault);
        if (at == pathOf(root) || at == at.parent_path()) break;
    }
    return fs::is_directory(folder, fault);
}

std::string temporaryThumbnailPath(const std::string& finalPath) {
    // The counter separates threads of one process, the random number separates processes. Staying
    // in the folder of finalPath lets the rename remain within one file system.
    static std::atomic<unsigned> made{0};
    std::random_device random;
    return finalPath + "." + std::to_string(random()) + "-" + std::to_string(made++) + ".tmp";
}

bool putThumbnailInPlace(const std::string& written, const std::string& finalPath) {
    std::error_code fault;
    // Set before the rename, so the final name does not appear with wider permissions. The rename
    // overwrites fault, so its outcome alone decides the result.
    fs::permissions(pathOf(written), fs::perms::owner_read | fs::perms::owner_write, fault);
    fs::rename(pathOf(written), pathOf(finalPath), fault);
    if (!fault) return true;
    fs::remove(pathOf(written), fault);
    return false;
}

bool noteFailedThumbnail(const std::string& root, const ThumbnailNotes& notes,
                         const std::string& reason) {
    // The folder is made only once the notes are known to be usable.
    if (notes.uri.empty() || notes.mtime.empty() || !makeThumbnailFolder(root, FAILED_THUMBNAILS))
        return false;
    std::string finalPath = thumbnailPath(root, notes.uri, FAILED_THUMBNAILS);
    std::string written = temporaryThumbnailPath(finalPath);
    PngText texts[] = {{"Software", "dolvan"},
                       {"Thumb::URI", notes.uri.c_str()},
                       {"Thumb::MTime", notes.mtime.c_str()},
                       {FAILURE_KEY, reason.c_str()}};
    uint32_t pixel = 0xFF000000u;
    // The move happens only after writePng has written and closed the file.
    return writePng(written.c_str(), &pixel, 1, 1, texts, 4) &&
           putThumbnailInPlace(written, finalPath);
}
