// The playlist over the media layer, and the repeatable generator behind the track pick.
#include "music/playlist.h"

#include <cmath>
#include <cstdio>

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

std::string trackAlias(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "SND%X", static_cast<unsigned>(number));
    return text;
}

int32_t trackCount() { return playlist.count; }

void openTrack(int32_t number, const std::string& fileName) {
    if (!fileExists(fileName)) notFoundStop(fileName);
    playlist.count = number;
    mediaOpen(trackAlias(number).c_str(), platformPath(fileName.c_str()).c_str());
}

void playTrack(int32_t number) { mediaPlay(trackAlias(number).c_str()); }

bool anyTrackPlaying() {
    int32_t count = playlist.count;
    for (int32_t i = 1; i <= count; ++i)
        if (mediaIsPlaying(trackAlias(i).c_str())) return true;
    return false;
}

// The same sequence on every platform and run: the classic example generator of the C
// library documentation, seeded with 1 at the first draw.
int32_t nextRandom() {
    if (!playlist.seeded) {
        playlist.seed = 1;
        playlist.seeded = true;
    }
    playlist.seed = playlist.seed * 1103515245u + 12345u;
    return static_cast<int32_t>((playlist.seed / 65536u) % 32768u);
}

int32_t pickTrack() {
    double r = nextRandom() / 32768.0;
    return static_cast<int32_t>(std::floor(r * static_cast<double>(playlist.count))) + 1;
}
