// The SDL back end's media layer: MP3 tracks on SDL2_mixer, one music stream at a time.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/scene_files.h"
#include "platform/media.h"
#include "platform/sdl/files/scene_file_rwops.h"
#include "platform/sdl/sdl_driver.h"
#include "platform/sdl/sdl_sound_use.h"

namespace {

// Track numbers above this are silently dead. The table costs two bytes per track and only
// the pages that a scene's tracks reach are ever touched.
constexpr int32_t MAX_TRACKS = 1 << 20;

// Distinct track files held open and decoded. Each holds a file descriptor and a decoder, so
// the bound keeps a hostile scene from exhausting either; a new file beyond it is dead.
constexpr int32_t MAX_FILES = 256;

struct TrackFile {
    uint64_t identity; // of the scene's file, the same under every name
    Mix_Music* music;  // null when the decoder refused the file: its tracks stay silent
    char* later;       // the path, from malloc, while the file waits for its first play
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

// The loaded file for a path, loading it on first sight; -1 when it cannot be held. A scene
// may name the same few files under thousands of track lines: each file is decoded once and
// its stream shared, which is safe because the program plays one track at a time. A file
// without a number (identity 0) is its own: taken for another, a track would play that
// other's music, or none at all when the first file opened was no track. Only regular files
// are handed to the decoder: a device or a pipe could feed it without end.
int32_t fileIndexOf(const char* fileName) {
    SceneFile opened = openSceneFile(fileName);
    if (opened.error != 0) return -1;
    uint64_t identity = opened.identity;
    closeSceneFile(opened);
    for (int32_t k = 0; k < media.fileCount && identity != 0; ++k)
        if (media.files[k].identity == identity) return k;
    if (media.fileCount == MAX_FILES) return -1;
    TrackFile& file = media.files[media.fileCount];
    file.identity = identity;
    // Files that come over a network load when first played, so that the first frame waits
    // on no music; elsewhere now, so that a play costs no frame.
    file.later = sceneFilesAreFar() ? strdup(fileName) : nullptr;
    file.music = file.later ? nullptr : loadSceneTrack(fileName);
    return media.fileCount++;
}

// Track numbers outside 1..MAX_TRACKS are dead.
bool heldTrack(int32_t track) {
    return track > 0 && track <= MAX_TRACKS;
}

} // namespace

void mediaStart() {
    if (media.started) return;
    media.started = true;
    // Our own reference on the audio subsystem: independent of whether the window opened
    // SDL's video first, later, or not at all.
    chooseAudioDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3); // loads the decoder now rather than at the first track
    // A small buffer keeps the time from a press to the first sound short.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return; // no audio device: every request below does nothing and the program is silent
    }
    media.audioOpen = true;
}

void mediaOpen(int32_t track, const char* fileName) {
    if (!media.audioOpen || !heldTrack(track)) return;
    // Loading happens here, at start-up, so that starting a track later costs no frame (over a
    // network, at the first play instead: see fileIndexOf).
    int32_t index = fileIndexOf(fileName);
    media.fileOfTrack[track] = index < 0 ? 0 : static_cast<uint16_t>(index + 1);
}

void mediaPlay(int32_t track) {
    if (!media.audioOpen || !heldTrack(track) || media.fileOfTrack[track] == 0) return;
    TrackFile& file = media.files[media.fileOfTrack[track] - 1];
    if (file.later) {
        file.music = loadSceneTrack(file.later);
        std::free(file.later);
        file.later = nullptr;
    }
    Mix_Music* music = file.music;
    // Playing once from the start; the mixer decodes on its own thread, so this returns at once.
    if (music != nullptr && Mix_PlayMusic(music, 0) == 0) {
        media.currentTrack = track;
        trackStarted();
    }
}

int32_t mediaPlayingTrack() {
    // The mixer has one music stream: what plays there is the track last started, until it
    // ends. Asking the mixer locks the audio thread, so it is asked only once a track started.
    if (!media.audioOpen || media.currentTrack == 0 || Mix_PlayingMusic() == 0) return 0;
    return media.currentTrack;
}
