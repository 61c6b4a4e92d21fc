// The thumbnail of a scene for file managers: set 0 scaled to fit a square, with the
// thumbnail standard's notes of which file it shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pixels/shrink.h"
#include "scene/scene.h"
#include "thumbs/thumbnail_cache.h"

constexpr int32_t THUMBNAIL_SIZE = 128; // the standard's normal size

bool writeThumbnail(Scene& scene, const char* path, int32_t size, const ThumbnailNotes& notes);
// Called by main for --thumbnail once the scene has loaded: set 0 as --render 0 draws it,
// scaled to fit size x size, written to path as a PNG carrying the notes that are known.

int32_t thumbnailSizeArgument(const char* size);
// Called by main for --size: the number (1 to 4096, decimal digits only), or -1.
