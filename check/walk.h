// The scene walk: loads the scene as the viewer does and turns what goes wrong into findings.
#pragma once
#include <string>

#include "scene/scene.h"

bool walkScene(Scene& scene);
// Called once by main, in the scene's folder, after the pages are open: every finding of the
// scene file, its pictures and its tracks. True when the scene loaded as the viewer loads it
// (so its sets can be drawn); false when the viewer would stop before its first frame for a
// reason that leaves nothing to draw (no scene file, no END, too many cel lines).

int32_t picturesWithoutMemory();
// Called by --thumbnail after the walk: how many pictures were left out because the image
// memory was used up (the scene shows them with the whole budget).

int32_t rotationLength(const Scene& scene);
// Called by the walk and the sheet: how many columns the right button reaches before a stop:
// |SetCount|, at most 11 (column 10 shows group and fix as positions).

void visitCelPictures(void (*each)(int32_t cel, const std::string& picture, void* context),
                      void* context);
// Called by the cel map after the walk: each cel's picture file as the scene composes it
// (the prefix, the name from column 89, .bmp), in cel order.
