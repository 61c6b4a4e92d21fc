// Whether the media layer can decode a track file, asked without an audio device.
#pragma once

bool trackDecodes(const char* path);
// Called by the scene checker for every track file that exists: true when SDL2_mixer, the
// program's media layer, loads it as music. Opens the mixer once, on SDL's dummy audio
// driver, so that no sound device is needed or touched.
