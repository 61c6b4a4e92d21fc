// The KeyQueue and keyEventFlag, shared by both back ends' input handling.
#pragma once
#include <cstdint>

#include "platform/input.h"

constexpr int32_t KEY_QUEUE_SIZE = 15;
constexpr int32_t CLOSE_KEY = 0x6BFF; // 255, then "k"

void pushKeyCode(int32_t code);
// Called by a back end for every key it takes in (1..255, or 255 | number << 8): the oldest
// waiting key is dropped when 15 wait; sets keyEventFlag.

KeyText takeKey();
// Called by pollKey after pumping input: the oldest key as text; clears keyEventFlag.

bool takeKeyEventFlag();
// Called by waitForKey: whether a key came since the flag was last cleared; clears it.

void clearKeyQueue();
// Called by tests between cases: no keys, flag clear.
