// The web page's audio context woken and put to sleep by the program.
#pragma once
#include <cstdint>

extern "C" void dolvanSoundWanted(int32_t wanted);
// In web_sound.js. Called by the SDL back end when a track starts (1) and when it ends (0):
// the page's audio runs while a track plays and sleeps otherwise. The page's first press
// still starts it once, as some browsers let audio start only within a press.
