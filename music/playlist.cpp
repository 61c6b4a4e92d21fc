// The playlist over the media layer, and the repeatable generator behind the track pick.
#include "music/playlist.h"

#include <cmath>

#include "platform/media.h"
#include "platform/paths.h"
#include "scene/files.h"

namespace {

struct Playlist {
    int32_t count;
    uint32_t seed;
    bool seeded;
};

Playlist playlist;

} // namespace

TrackAlias trackAlias(int32_t number) {
    // Written by hand rather than with snprintf: anyTrackPlaying builds one alias per track in
    // every frame of a drag, and a scene may list a hundred thousand tracks.
    static const char digits[] = "0123456789ABCDEF";
    TrackAlias alias{{'S', 'N', 'D'}};
    uint32_t rest = static_cast<uint32_t>(number);
    int32_t width = 1;
    while (width < 8 && (rest >> (4 * width)) != 0)
        ++width;
    for (int32_t k = width - 1; k >= 0; --k) {
        alias.text[3 + k] = digits[rest & 15u];
        rest >>= 4;
    }
    return alias;
}

int32_t trackCount() {
    return playlist.count;
}

void openTrack(int32_t number, const std::string& fileName) {
    playlist.count = number;
    if (!fileExists(fileName)) notFoundStop(fileName);
    // The name goes to the media layer as it is, whatever its length or content: it is an
    // argument of its own there, never part of a command text.
    mediaOpen(trackAlias(number).text, platformPath(fileName.c_str()).c_str());
}

void playTrack(int32_t number) {
    mediaPlay(trackAlias(number).text);
}

bool anyTrackPlaying() {
    int32_t count = playlist.count; // the count when the call starts
    for (int32_t i = 1; i <= count; ++i)
        if (mediaIsPlaying(trackAlias(i).text)) return true;
    return false;
}

// The same sequence on every platform and run (the C library's rand differs between
// platforms): the classic example generator of the C library documentation, seeded with 1 at
// the first draw and never again.
int32_t nextRandom() {
    if (!playlist.seeded) {
        playlist.seed = 1;
        playlist.seeded = true;
    }
    playlist.seed = playlist.seed * 1103515245u + 12345u;
    return static_cast<int32_t>((playlist.seed / 65536u) % 32768u);
}

int32_t pickTrack() {
    double r = nextRandom() / 32768.0; // 0 <= r < 1
    return static_cast<int32_t>(std::floor(r * static_cast<double>(playlist.count))) + 1;
}
