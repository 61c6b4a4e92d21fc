// Track decoding on SDL2_mixer's dummy audio driver: the media layer's test of a track file.
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/files/scene_file_rwops.h"
#include "platform/sdl/track_check/track_check.h"

namespace {

// Opened on the first question and kept: the checker asks once per track line.
bool mixerOpen() {
    static int opened = 0; // 1 open, -1 failed
    if (opened != 0) return opened > 0;
    opened = -1;
    // The dummy driver overrides any SDL_AUDIODRIVER of the user's: no sound plays here.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    // The format the viewer's media layer opens, so that the same decoders take part.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    opened = 1;
    return true;
}

} // namespace

bool trackDecodes(const char* path) {
    if (!mixerOpen()) return false;
    Mix_Music* music = loadSceneTrack(path);
    if (!music) return false;
    Mix_FreeMusic(music);
    return true;
}
