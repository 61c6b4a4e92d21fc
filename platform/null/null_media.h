// The null back end's media controls for tests: a log of every request, scripted answers.
#pragma once
#include <cstdint>

void nullMediaReset();
// Tests: forgets the media log and every playing track.

void nullMediaSetPlaying(int32_t track, bool playing);
// Tests: makes track the one that mediaPlayingTrack names (replacing any other), or, with
// false, stops it if it is that one.

const char* nullMediaLog();
// Tests: every media request so far, one per line, tracks named by alias ("open SND1 name",
// "play SND1", and "status" for each question of what plays).
