// The desktop's sound device runs from its opening to the end: its thread mixing silence costs
// next to nothing, and stopping and starting it would delay every track's first sound.
#include "platform/sdl/sdl_sound_use.h"

void trackStarted() {}
