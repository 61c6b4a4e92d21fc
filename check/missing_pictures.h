// Missing pictures: each one with a hint, or all of them as one fault of the prefix.
#pragma once
#include <cstdint>
#include <string>

#include "check/lines.h"

void noteMissingPicture(int32_t cel);
// Called by the walk's cel receiver for a picture that does not exist, instead of a
// finding: whether the prefix explains them all is known only once every cel is seen.

void reportMissingPictures(const SceneLines& lines, const std::string& imagePrefix);
// Called by the walk once the cel lines are done: when every picture of two or more cels is
// missing and another prefix finds some of them, one error on line 1 that names it; else
// one error per missing picture, with a hint when a file beside it or the line explains it.
