// The scene's files as SDL streams, for SDL_mixer's tracks.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include "files/scene_files.h"

SDL_RWops* sceneFileStream(const SceneFile& file);
// Called by the media layer and the checker's track decoder with a file just opened: an SDL
// stream over it that closes the file when SDL closes the stream; null when SDL has no
// memory for one (the file is then closed).

Mix_Music* loadSceneTrack(const char* path);
// Called by the media layer and the checker's track decoder with a looked-up path: the
// track decoded from the scene's file, the decoder chosen by the name's ending as
// Mix_LoadMUS chooses it; null when the file does not open or is not a track.
