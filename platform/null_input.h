// The null back end for tests: no window; keys, pointer polls and media answers are scripted.
#pragma once
#include <cstdint>

#include "platform/surface.h"

void nullPushKey(int32_t code);
// Tests: puts a key code (1..255, or 255 | key << 8) into the KeyQueue.

void nullSetPointer(PointerPoll poll);
// Tests: what the following pollPointer calls return.

int32_t nullPauseCount();
// Tests: how many pauses ran since the start.

void nullMediaReset();
// Tests: forgets the media log and every playing alias.

void nullMediaSetPlaying(const char* alias, bool playing);
// Tests: whether mediaIsPlaying answers true for an alias.

const char* nullMediaLog();
// Tests: every media request so far, one per line ("open SND1 name", "play SND1",
// "status SND1").
