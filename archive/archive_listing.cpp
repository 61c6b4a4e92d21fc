// An archive's entry names read with libarchive from a stream over the file, which is never
// read whole: a collection may hold large archives that are no scenes.
#include "archive/archive_listing.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <memory>

#include "archive/archive_files.h"
#include "archive/scene_formats.h"
#include "files/name_match.h"
#include "files/scene_files.h"

namespace {

struct Stream {
    SceneFile file;
    int64_t at;
    unsigned char chunk[65536];
};

la_ssize_t readChunk(archive*, void* context, const void** block) {
    Stream* s = static_cast<Stream*>(context);
    int32_t got = readSceneFile(s->file, s->at, s->chunk, int32_t(sizeof s->chunk));
    *block = s->chunk;
    if (got < 0) return ARCHIVE_FATAL;
    s->at += got;
    return got;
}

la_int64_t seekTo(archive*, void* context, la_int64_t offset, int whence) {
    Stream* s = static_cast<Stream*>(context);
    int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->at : s->file.size;
    if (from + offset < 0) return ARCHIVE_FATAL;
    s->at = from + offset;
    return s->at;
}

la_int64_t skipOver(archive* a, void* context, la_int64_t request) {
    Stream* s = static_cast<Stream*>(context);
    int64_t at = s->at;
    la_int64_t to = seekTo(a, context, request, SEEK_CUR);
    return to < 0 ? 0 : to - at;
}

// The last part of a name, after "/" or "\", is quondata.dk in any case.
bool namesSceneFile(const char* name) {
    const char* last = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\') last = p + 1;
    return sameIgnoringCase(last, "quondata.dk");
}

} // namespace

ArchiveLook lookInArchive(const char* path) {
    // On the heap: a chunk of 64 KB is much for the stack of a checker's worker thread.
    auto stream = std::make_unique<Stream>();
    stream->file = openSceneFileWith(buildSceneFiles(), path);
    if (stream->file.error != 0) return ARCHIVE_UNREAD;
    archive* a = newSceneArchiveReader();
    if (!a) {
        closeSceneFile(stream->file);
        return ARCHIVE_UNREAD;
    }
    archive_read_set_read_callback(a, readChunk);
    archive_read_set_seek_callback(a, seekTo);
    archive_read_set_skip_callback(a, skipOver);
    archive_read_set_callback_data(a, stream.get());
    ArchiveLook look = ARCHIVE_UNREAD;
    if (archive_read_open1(a) == ARCHIVE_OK) {
        look = ARCHIVE_HOLDS_NONE;
        archive_entry* entry = nullptr;
        // A name the library cannot convert comes with a warning; its bytes still tell.
        for (int32_t count = 0; look == ARCHIVE_HOLDS_NONE; ++count) {
            int got = archive_read_next_header(a, &entry);
            if (got == ARCHIVE_EOF) break;
            if (got < ARCHIVE_WARN || count >= MAX_ARCHIVE_ENTRIES) {
                look = ARCHIVE_UNREAD;
                break;
            }
            const char* name = archive_entry_pathname(entry);
            if (name && namesSceneFile(name)) look = ARCHIVE_HOLDS_SCENE;
        }
    }
    archive_read_free(a);
    closeSceneFile(stream->file);
    return look;
}
