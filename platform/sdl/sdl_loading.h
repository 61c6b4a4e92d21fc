// Inside the SDL back end: the state of a long loading.
#pragma once
#include <cstddef>

constexpr size_t TITLE_SIZE = 520; // the program's name, " - " and the scene folder's name

void startLoadingState(const char* title);
// Called by openWindow: no loading under way, and the window's own title, which the title
// bar shows again once a loading has finished.
