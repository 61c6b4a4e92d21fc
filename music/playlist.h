// The playlist: tracks numbered from 1 in file order, started at random on a press.
#pragma once
#include <cstdint>
#include <string>

void openTrack(int32_t number, const std::string& fileName);
// Called by loadScene (through its receivers) for every track line, in file order. A missing
// file takes the not-found stop and does not return.

void playTrack(int32_t number);
// Called by dragStep: starts a track from its beginning and returns at once.

bool anyTrackPlaying();
// Called by dragStep for every dragged cel with a fix: asks tracks 1..trackCount in order.

int32_t pickTrack();
// Called by dragStep when it is about to start a track: 1..trackCount, 1 with no tracks.

int32_t trackCount();
// The number of tracks opened so far.

std::string trackAlias(int32_t number);
// SND and the number in upper-case hexadecimal: 10 gives SNDA.

int32_t nextRandom();
// Called by pickTrack: the generator's next whole number 0..32767, seeded once with 1.
