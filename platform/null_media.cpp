// The null back end's media layer: records every request and answers from a script.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/media.h"
#include "platform/null_input.h"

namespace {

constexpr int32_t MAX_PLAYING = 16;

struct NullMedia {
    std::string log;
    char playing[MAX_PLAYING][32];
    int32_t playingCount;
};

NullMedia media;

} // namespace

void nullMediaReset() {
    media.log.clear();
    media.playingCount = 0;
}

void nullMediaSetPlaying(const char* alias, bool playing) {
    for (int32_t k = 0; k < media.playingCount; ++k) {
        if (std::strcmp(media.playing[k], alias) != 0) continue;
        // The last entry moves into the freed place; removing the last one moves nothing
        // (a copy onto itself is undefined).
        if (!playing && k != --media.playingCount)
            std::memcpy(media.playing[k], media.playing[media.playingCount],
                        sizeof media.playing[k]);
        return;
    }
    if (playing && media.playingCount < MAX_PLAYING)
        std::snprintf(media.playing[media.playingCount++], 32, "%s", alias);
}

const char* nullMediaLog() { return media.log.c_str(); }

void mediaStart() {}

void mediaOpen(const char* alias, const char* fileName) {
    media.log += std::string("open ") + alias + " " + fileName + "\n";
}

void mediaPlay(const char* alias) { media.log += std::string("play ") + alias + "\n"; }

bool mediaIsPlaying(const char* alias) {
    media.log += std::string("status ") + alias + "\n";
    for (int32_t k = 0; k < media.playingCount; ++k)
        if (std::strcmp(media.playing[k], alias) == 0) return true;
    return false;
}
