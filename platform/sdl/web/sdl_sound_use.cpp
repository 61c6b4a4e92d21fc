// A web page's audio runs only while a track plays: a running audio context has the page's
// script fill every block of samples, silence or not, which costs the browser a few percent of
// a core for as long as the page is open.
#include <SDL_mixer.h>

#include "platform/sdl/sdl_sound_use.h"
#include "platform/web/web_sound.h"

namespace {

// The mixer calls this when the music ends by itself or is halted (not when a new track
// replaces it); in a web page that is within the page's own audio callback.
void SDLCALL trackEnded() {
    dolvanSoundWanted(0);
}

} // namespace

void trackStarted() {
    Mix_HookMusicFinished(trackEnded);
    dolvanSoundWanted(1);
}
