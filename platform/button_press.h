// Button presses that come from outside the window (the web page's controls).
#pragma once
#include <cstdint>

void pushButtonPress(int32_t bits);
// Called by the web page's controls (the next-set control gives 2, the right button): the
// next two pointer polls report those buttons down, then up, whatever the pointer does.

int32_t takeButtonPress(bool& release);
// Called by a back end's pollPointer: the button bits to report down in this poll (0 when
// none wait); release is set when this poll is the one that reports them up again.
