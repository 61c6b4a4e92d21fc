// Thumbnails kept as the freedesktop thumbnail standard keeps them: ROOT/normal (128 pixels)
// and ROOT/large (256), each a PNG named by the MD5 of the file's URI that notes the URI and
// the file's time; a scene that could not be drawn is noted in ROOT/fail/dolvan-VERSION.
#pragma once
#include <string>

#include "thumbs/png_file.h"

// Which file a thumbnail shows, as the thumbnail standard notes it; empty when unknown.
struct ThumbnailNotes {
    std::string uri;   // Thumb::URI
    std::string mtime; // Thumb::MTime: seconds since 1970 of the file's last change
};

std::string fileUri(const char* path);
// Called by thumbnailNotes and tests: path (UTF-8) made absolute, as a file:// URI with every
// byte outside the URI's path characters escaped.

ThumbnailNotes thumbnailNotes(const char* file);
// Called by the checker's --thumbnail before the scene is entered and by the chooser for each
// scene (the scene file of a folder, or the archive): the file's URI and modification time.

std::string thumbnailPath(const std::string& root, const std::string& uri, const char* kind);
// Called by the chooser and tests: where the thumbnail of uri lies in kind ("normal", "large"
// or FAILED_THUMBNAILS) below root.

extern const char FAILED_THUMBNAILS[]; // "fail/dolvan-VERSION"
extern const char FAILURE_KEY[];       // the text chunk that says why a scene has no picture

// What the cache holds for one file.
enum CachedKind { CACHED_NONE, CACHED_PICTURE, CACHED_FAILURE };
struct CachedThumbnail {
    CachedKind kind;
    ReadPng png;        // CACHED_PICTURE
    std::string reason; // CACHED_FAILURE
};

CachedThumbnail cachedThumbnail(const std::string& root, const ThumbnailNotes& notes);
// Called by the chooser's thumbnail workers before anything of the scene is read: the normal
// thumbnail whose URI and time match notes, else a failure noted for them, else none (a
// thumbnail of another time is out of date and so none).

bool makeThumbnailFolder(const std::string& root, const char* kind);
// Called by the chooser before it writes below root: kind's folder made, readable by its
// owner alone as the standard asks; false when it cannot be.

std::string temporaryThumbnailPath(const std::string& finalPath);
// Called by the chooser: a name beside finalPath that no other writer uses, for writing the
// thumbnail whole before it is moved into place.

bool putThumbnailInPlace(const std::string& written, const std::string& finalPath);
// Called by the chooser once a thumbnail is written whole: moved to finalPath in one step, so
// that no reader sees half of it, and made readable by its owner alone; the written file
// removed when that fails.

bool noteFailedThumbnail(const std::string& root, const ThumbnailNotes& notes,
                         const std::string& reason);
// Called by the chooser when a scene cannot be drawn: a one-pixel PNG in FAILED_THUMBNAILS
// carrying the notes and the reason, so that the next opening does not read the scene again
// until it changes.
