// The scene's files as SDL streams, for SDL_mixer's tracks.
#include "platform/sdl/files/scene_file_rwops.h"

#include <cstring>

namespace {

// Lets SDL read a scene file through callbacks that share one heap record, the open file and its
// own read position. sceneFileStream makes the record and hangs it on the SDL_RWops; streamClose
// ends file, record and SDL_RWops together, so none of them may be used afterwards.
struct Stream {
    SceneFile file;
    int64_t position;
};

Stream& streamOf(SDL_RWops* ops) {
    return *static_cast<Stream*>(ops->hidden.unknown.data1);
}

Sint64 streamSize(SDL_RWops* ops) {
    return streamOf(ops).file.size;
}

// A whence other than set or current counts from the end: size 100 and offset -20 give 80. A
// target below 0 returns -1 and leaves the position alone; one past the end is accepted.
Sint64 streamSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    Stream& stream = streamOf(ops);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? stream.position
                                          : stream.file.size;
    if (base + offset < 0) return SDL_SetError("seek before the start of a scene file");
    stream.position = base + offset;
    return stream.position;
}

size_t streamRead(SDL_RWops* ops, void* out, size_t size, size_t count) {
    Stream& stream = streamOf(ops);
    // Also keeps the division at the end from dividing by zero.
    if (size == 0) return 0;
    size_t wanted = size * count, done = 0;
    auto* bytes = static_cast<unsigned char*>(out);
    while (done < wanted) {
        // readSceneFile is given an int32_t length, so a large read goes in pieces of at most 1
        // GiB.
        size_t piece = wanted - done < (1u << 30) ? wanted - done : (1u << 30);
        int32_t got = readSceneFile(stream.file, stream.position, bytes + done, int32_t(piece));
        if (got <= 0) break;
        done += size_t(got);
        stream.position += got;
    }
    // Whole items only: 38 bytes read with size 4 return 9, though the position has moved by 38.
    return done / size;
}

size_t streamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("scene files are read only");
    return 0;
}

int streamClose(SDL_RWops* ops) {
    Stream* stream = &streamOf(ops);
    closeSceneFile(stream->file);
    delete stream;
    SDL_FreeRW(ops);
    return 0;
}

// The decoder that Mix_LoadMUS takes for a name's ending; MUS_NONE lets SDL_mixer look at
// the bytes.
Mix_MusicType typeOfName(const char* path) {
    // The last dot of the whole path counts: "a.b/track" has the ending "b/track", which matches
    // no entry.
    const char* dot = std::strrchr(path, '.');
    if (!dot) return MUS_NONE;
    const char* ending = dot + 1;
    struct Ending {
        const char* text;
        Mix_MusicType type;
    };
    static const Ending endings[] = {
        {"MP3", MUS_MP3},  {"MPG", MUS_MP3}, {"MPEG", MUS_MP3},  {"MAD", MUS_MP3},
        {"WAV", MUS_WAV},  {"OGG", MUS_OGG}, {"FLAC", MUS_FLAC}, {"MID", MUS_MID},
        {"MIDI", MUS_MID}, {"KAR", MUS_MID}, {"OPUS", MUS_OPUS},
    };
    for (const Ending& e : endings)
        if (SDL_strcasecmp(ending, e.text) == 0) return e.type;
    return MUS_NONE;
}

} // namespace

// Takes over the file in either outcome, so the caller must not close it.
SDL_RWops* sceneFileStream(const SceneFile& file) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        SceneFile left = file;
        closeSceneFile(left);
        return nullptr;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->size = streamSize;
    ops->seek = streamSeek;
    ops->read = streamRead;
    ops->write = streamWrite;
    ops->close = streamClose;
    ops->hidden.unknown.data1 = new Stream{file, 0};
    return ops;
}

Mix_Music* loadSceneTrack(const char* path) {
    SceneFile file = openSceneFile(path);
    if (file.error != 0) return nullptr;
    // On null the file is already closed. SDL_TRUE hands the stream to SDL_mixer, which also
    // closes it when loading fails, so nothing is released here.
    SDL_RWops* stream = sceneFileStream(file);
    // The music keeps the stream for its playing, and closes it when it is freed.
    return stream ? Mix_LoadMUSType_RW(stream, typeOfName(path), SDL_TRUE) : nullptr;
}
