// The null back end's input controls for tests: scripted keys and pointer, counted pauses.
#pragma once
#include <cstdint>

#include "platform/input.h"

void nullPushKey(int32_t code);
// Tests: puts a key code (1..255, or 255 | key << 8) into the KeyQueue.

void nullSetPointer(PointerPoll poll);
// Tests: what the following pollPointer calls return.

void nullDrop(const char* path);
// Tests: what the next takeDroppedPath gives. restartProgram on this back end prints
// "restart on SCENE" on standard error and exits with 0.

int32_t nullPauseCount();
// Tests: how many pauses ran since the start.

// What the loading told the window: how often it reported, its last report, and how often
// it said it had finished.
struct NullLoading {
    int32_t steps;
    int32_t done;
    int32_t total;
    int32_t finished;
};

NullLoading nullLoading();
// Tests: the loading reports since the start.
