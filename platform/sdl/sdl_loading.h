// Inside the SDL back end: the state of a long loading.
#pragma once

void startLoadingState(const char* programName);
// Called by openWindow: no loading under way, and the program's name for the title bar.
