// The media layer: opens, starts and asks about music tracks by alias.
#pragma once
#include <cstdint>

void mediaStart();
// Called once at start-up, after openWindow: opens the audio device if there is one.

void mediaOpen(const char* alias, const char* fileName);
// Called by openTrack: loads a track under its alias; a refused file leaves the alias dead.

void mediaPlay(const char* alias);
// Called by playTrack: starts the alias from its beginning and returns at once.

bool mediaIsPlaying(const char* alias);
// Called by anyTrackPlaying once per track: whether that alias plays now.
