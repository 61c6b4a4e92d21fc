// Pictures read onto an image or the work page, from the scene's files or bytes at hand.
#pragma once
#include <cstdint>

#include "picture/picture.h"
#include "pixels/image.h"

int32_t loadPicture(const char* fileName, Image* image, PictureResult* outcome = nullptr);
// Called by cel image loading: reads a BMP file into image, or onto the work page if null,
// and gives the status. A file checker passes outcome for the reason of a refusal.

PictureResult readImagePicture(const char* fileName, Image* image);
// Called by cel image loading, on any thread, for an image that was never drawn: reads the
// picture into it and touches nothing else of the surface (loadPicture does the rest).

int32_t loadPicture(PictureInput& input, Image* image, PictureResult* outcome = nullptr);
PictureResult readImagePicture(PictureInput& input, Image* image);
// Called by fuzzers and tests: loadPicture and readImagePicture with the picture's bytes at
// hand instead of a file.
