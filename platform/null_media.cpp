// The null back end's media layer: records every request and answers from a script.
#include <cstring>
#include <string>

#include "platform/media.h"
#include "platform/null_media.h"

namespace {

constexpr int32_t MAX_PLAYING = 16;

struct NullMedia {
    std::string log;
    // Only the first playingCount entries count, in no particular order and without duplicates.
    int32_t playing[MAX_PLAYING];
    int32_t playingCount;
};

NullMedia media;

// Leaves the log line open, so that mediaOpen can add the file name; each caller ends it with a
// newline.
void logRequest(const char* request, int32_t track) {
    media.log += std::string(request) + " " + trackAlias(track).text;
}

} // namespace

void nullMediaReset() {
    media.log.clear();
    media.playingCount = 0;
}

void nullMediaSetPlaying(int32_t track, bool playing) {
    for (int32_t k = 0; k < media.playingCount; ++k) {
        if (media.playing[k] != track) continue;
        // The last entry fills the gap, which is enough because order carries no meaning. Starting
        // a track that already plays changes nothing.
        if (!playing) media.playing[k] = media.playing[--media.playingCount];
        return;
    }
    // With MAX_PLAYING tracks playing, a further one is dropped silently.
    if (playing && media.playingCount < MAX_PLAYING) media.playing[media.playingCount++] = track;
}

const char* nullMediaLog() {
    return media.log.c_str();
}

void mediaStart() {}

void mediaOpen(int32_t track, const char* fileName) {
    logRequest("open", track);
    media.log += std::string(" ") + fileName + "\n";
}

// Only logs: a played track counts as playing once nullMediaSetPlaying says so.
void mediaPlay(int32_t track) {
    logRequest("play", track);
    media.log += "\n";
}

// Asking is itself a logged request, so each call adds a status line whatever the answer.
bool mediaIsPlaying(int32_t track) {
    logRequest("status", track);
    media.log += "\n";
    for (int32_t k = 0; k < media.playingCount; ++k)
        if (media.playing[k] == track) return true;
    return false;
}
