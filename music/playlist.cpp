// The playlist over the media layer, and the repeatable generator behind the track pick.
#include "music/playlist.h"

#include <cmath>

#include "files/scene_files.h"
#include "platform/media.h"
#include "scene/needed_files.h"

namespace {

struct Playlist {
    int32_t count;
    uint32_t seed;
    bool seeded;
};

Playlist playlist;

} // namespace

int32_t trackCount() {
    return playlist.count;
}

void openTrack(int32_t number, const std::string& fileName) {
    playlist.count = number;
    if (!fileExists(fileName)) notFoundStop(fileName);
    // The name goes to the media layer as it is, whatever its length or content: it is an
    // argument of its own there, never part of a command text.
    mediaOpen(number, lookUpSceneFile(fileName.c_str()).c_str());
}

void playTrack(int32_t number) {
    mediaPlay(number);
}

bool anyTrackPlaying() {
    // Only tracks 1..trackCount are asked about: a track outside them never counts.
    int32_t playing = mediaPlayingTrack();
    return playing >= 1 && playing <= playlist.count;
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

int32_t trackForDraw(int32_t draw, int32_t count) {
    double r = draw / 32768.0; // 0 <= r < 1 for every draw of 0..32767
    return static_cast<int32_t>(std::floor(r * static_cast<double>(count))) + 1;
}

int32_t pickTrack() {
    return trackForDraw(nextRandom(), playlist.count);
}
