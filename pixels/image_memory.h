// Image memory: the one budget all images' pixels share, and giving an image's memory back.
#pragma once
#include <cstddef>

#include "pixels/image.h"

void setImageMemoryBudget(size_t bytes);
// Called by tests: the most bytes all images may hold together; 0 gives back the budget
// taken from the machine (most of its physical memory, within the process's limits).

size_t imageMemoryBudget();
// Called by the image memory before it gives bytes, and by tests: the budget in force.

size_t imageMemoryInUse();
// Called by tests: the bytes all images hold now.

bool takeHeldMemory(size_t bytes);
// Called by the scene archive for the bytes it holds for pictures and tracks (on its reading
// thread): they come from the images' one budget, false when they would pass it.

void giveHeldMemory(size_t bytes);
// Called by the scene archive as it lets entries go: the bytes are the images' again.

void discardHeldPages(void* start, size_t bytes);
// Called by the scene archive's last reading of its own bytes for the stretch it has passed
// and never reads again: the system takes the stretch's pages back now, while the budget
// counts them until giveHeldMemory, so that what fits does not hang on how far it has read.

size_t heldMemoryInUse();
// Called by cel image loading: the bytes held beside the images (an archive's), 0 for a
// scene in a folder.

void freeImagePixels(Image* image);
// Called by freeImage: gives the image's rows and row table back to the budget.
