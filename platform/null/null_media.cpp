// The null back end's media layer: records every request and answers from a script.
#include <cstring>
#include <string>

#include "platform/media.h"
#include "platform/null/null_media.h"

namespace {

struct NullMedia {
    std::string log;
    int32_t playing; // the one track that plays, 0 for none
};

NullMedia media;

void logRequest(const char* request, int32_t track) {
    media.log += std::string(request) + " " + trackAlias(track).text;
}

} // namespace

void nullMediaReset() {
    media.log.clear();
    media.playing = 0;
}

void nullMediaSetPlaying(int32_t track, bool playing) {
    if (playing)
        media.playing = track; // as a start does, it replaces whatever played
    else if (media.playing == track)
        media.playing = 0;
}

const char* nullMediaLog() {
    return media.log.c_str();
}

void mediaStart() {}

void mediaOpen(int32_t track, const char* fileName) {
    logRequest("open", track);
    media.log += std::string(" ") + fileName + "\n";
}

void mediaPlay(int32_t track) {
    logRequest("play", track);
    media.log += "\n";
}

int32_t mediaPlayingTrack() {
    media.log += "status\n";
    return media.playing;
}
