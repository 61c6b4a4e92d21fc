// Inside the pixel code: giving an image's memory back.
#pragma once
#include "platform/surface.h"

void freeImagePixels(Image* image);
// Called by freeImage: gives the image's rows and row table back to the budget.
