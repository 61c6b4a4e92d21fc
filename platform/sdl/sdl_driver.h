// Inside the SDL back end: choosing the video driver and the sound drivers.
#pragma once

const char* startVideo();
// Called by openWindow before it makes the window: sets SDL's hints and starts video on a
// driver that shows a window. Empty when video is up, else the reason it is not.

void chooseAudioDrivers();
// Called by the media layer before it starts SDL's audio: where no sound driver is named
// (SDL_AUDIODRIVER) and there is no ALSA playback device, SDL's own order without ALSA (and
// without sndio when no sndio server runs, since it falls back to ALSA): ALSA's library would
// print its failure to find a device on standard error at every start.
