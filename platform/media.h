// The media layer: opens, starts and asks about music tracks by their numbers.
#pragma once
#include <cstdint>

// A track's alias as text: "SND" and up to eight hexadecimal digits, zero-terminated.
struct TrackAlias {
    char text[12];
};

TrackAlias trackAlias(int32_t number);
// Called wherever a track is named as text (the null back end's request log): SND and the
// number in upper-case hexadecimal without leading zeros (10 gives SNDA, 16 gives SND10).

void mediaStart();
// Called once at start-up, after openWindow: opens the audio device if there is one. Without
// one every later request does nothing and the program runs silent.

void mediaOpen(int32_t track, const char* fileName);
// Called by openTrack: loads a track under its number; a refused file leaves the track dead.
// The file name is an argument of its own, never part of a command text, so no name can
// change what a request does (a back end over a text-command interface must put it in
// quotes). Loading happens here, at start-up, so a later play is cheap; where the scene's
// files come over a network (sceneFilesAreFar), at the track's first play instead.

void mediaPlay(int32_t track);
// Called by playTrack: starts the track from its beginning and returns at once.

int32_t mediaPlayingTrack();
// Called by anyTrackPlaying: the track that plays now, 0 when none does. One track at most
// plays at a time (a start replaces what played), so one question answers for all of them.
