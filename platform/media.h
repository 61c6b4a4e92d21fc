// The media layer: opens, starts and asks about music tracks by alias.
#pragma once
#include <cstdint>

void mediaStart();
// Called once at start-up, after openWindow: opens the audio device if there is one. Without
// one every later request does nothing and the program runs silent.

void mediaOpen(const char* alias, const char* fileName);
// Called by openTrack: loads a track under its alias; a refused file leaves the alias dead.
// The file name is an argument of its own, never part of a command text, so no name can
// change what a request does (a back end over a text-command interface must put it in
// quotes). Loading happens here, at start-up, so a later play is cheap.

void mediaPlay(const char* alias);
// Called by playTrack: starts the alias from its beginning and returns at once.

bool mediaIsPlaying(const char* alias);
// Called by anyTrackPlaying once per track: whether that alias plays now.
