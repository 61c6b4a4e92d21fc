// The playlist: tracks numbered from 1 in file order, started at random on a press.
#pragma once
#include <cstdint>
#include <string>

void openTrack(int32_t number, const std::string& fileName);
// Called by loadScene (through its receivers) for every track line, in file order, with the
// numbers 1, 2, 3, ... A missing file takes the not-found stop and does not return; a file
// the media layer refuses still counts and keeps its number.

void playTrack(int32_t number);
// Called by dragStep: starts a track from its beginning and returns at once.

bool anyTrackPlaying();
// Called by dragStep for every dragged cel with a fix: whether one of tracks 1..trackCount
// plays now; false with no tracks. One question to the media layer, whatever the count.

int32_t pickTrack();
// Called by dragStep when it is about to start a track: 1..trackCount, 1 with no tracks.

int32_t trackCount();
// The number of tracks opened so far.

int32_t trackForDraw(int32_t draw, int32_t count);
// Called by pickTrack: the track that a draw of 0..32767 names among count tracks, 1..count
// (1 with no tracks).

int32_t nextRandom();
// Called by pickTrack: the generator's next whole number 0..32767, seeded once with 1.
