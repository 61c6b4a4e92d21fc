// Cel image loading: a cel's picture size from its BMP header, its image and its pixels.
#pragma once
#include <cstdint>
#include <string>

#include "scene/scene.h"

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName);
// Called by loadScene (through its receivers) for every cel line, before the next line is
// read. A missing picture file takes the not-found stop and does not return.

struct PictureResult; // picture/picture.h

void loadCelImage(Scene& scene, int32_t cel, const std::string& baseName, PictureResult* outcome);
// Called by the scene checker's receivers, whose own existence test comes first: the same
// loading, and the picture reader's outcome with its reason.
