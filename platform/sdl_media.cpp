// The SDL back end's media layer: MP3 tracks on SDL2_mixer, one music stream at a time.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdint>

#include "platform/media.h"

namespace {

// Track numbers above this are silently dead. The table costs two bytes per track and only
// the pages that a scene's tracks reach are ever touched.
constexpr int32_t MAX_TRACKS = 1 << 20;

// Distinct track files held open and decoded. Each holds a file descriptor and a decoder, so
// the bound keeps a hostile scene from exhausting either; a new file beyond it is dead.
constexpr int32_t MAX_FILES = 256;

struct TrackFile {
    dev_t device;
    ino_t inode;
    Mix_Music* music; // null when the decoder refused the file: its tracks stay silent
};

struct Media {
    bool started;
    bool audioOpen;
    int32_t fileCount;
    TrackFile files[MAX_FILES];
    uint16_t fileOfTrack[MAX_TRACKS + 1]; // 1 + index into files; 0 for a dead track
    int32_t currentTrack;                 // the track last started, 0 before the first
};

Media media;

// The track number an alias names, or 0 when it names none that this layer can hold.
int32_t trackOf(const char* alias) {
    if (alias[0] != 'S' || alias[1] != 'N' || alias[2] != 'D' || alias[3] == 0) return 0;
    uint32_t number = 0;
    for (const char* p = alias + 3; *p != 0; ++p) {
        uint32_t digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<uint32_t>(*p - '0');
        else if (*p >= 'A' && *p <= 'F')
            digit = static_cast<uint32_t>(*p - 'A' + 10);
        else
            return 0;
        number = number * 16 + digit;
        if (number > static_cast<uint32_t>(MAX_TRACKS)) return 0;
    }
    return static_cast<int32_t>(number);
}

// The loaded file for a path, loading it on first sight; -1 when it cannot be held. A scene
// may name the same few files under thousands of track lines: each file is decoded once and
// its stream shared, which is safe because the program plays one track at a time. Only
// regular files are handed to the decoder: a device or a pipe could feed it without end.
int32_t fileIndexOf(const char* fileName) {
    struct stat info {};
    if (stat(fileName, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    for (int32_t k = 0; k < media.fileCount; ++k)
        if (media.files[k].device == info.st_dev && media.files[k].inode == info.st_ino) return k;
    if (media.fileCount == MAX_FILES) return -1;
    TrackFile& file = media.files[media.fileCount];
    file.device = info.st_dev;
    file.inode = info.st_ino;
    file.music = Mix_LoadMUS(fileName);
    return media.fileCount++;
}

} // namespace

void mediaStart() {
    if (media.started) return;
    media.started = true;
    // Our own reference on the audio subsystem: independent of whether the window opened
    // SDL's video first, later, or not at all.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3); // loads the decoder now rather than at the first track
    // A small buffer keeps the time from a press to the first sound short.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return; // no audio device: every request below does nothing and the program is silent
    }
    media.audioOpen = true;
}

void mediaOpen(const char* alias, const char* fileName) {
    int32_t track = trackOf(alias);
    if (!media.audioOpen || track == 0) return;
    // Loading happens here, at start-up, so that starting a track later costs no frame.
    int32_t index = fileIndexOf(fileName);
    media.fileOfTrack[track] = index < 0 ? 0 : static_cast<uint16_t>(index + 1);
}

void mediaPlay(const char* alias) {
    int32_t track = trackOf(alias);
    if (!media.audioOpen || track == 0 || media.fileOfTrack[track] == 0) return;
    Mix_Music* music = media.files[media.fileOfTrack[track] - 1].music;
    // Playing once from the start; the mixer decodes on its own thread, so this returns at once.
    if (music != nullptr && Mix_PlayMusic(music, 0) == 0) media.currentTrack = track;
}

bool mediaIsPlaying(const char* alias) {
    int32_t track = trackOf(alias);
    // The number is compared first: asking the mixer locks the audio thread, and a scene
    // with many tracks is asked about every one of them in each frame of a drag.
    return media.audioOpen && track != 0 && track == media.currentTrack && Mix_PlayingMusic() != 0;
}
