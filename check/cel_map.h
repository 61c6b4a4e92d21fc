// The cel map: what each cel of a set is, drawn and listed for an author.
#pragma once
#include <cstdint>
#include <cstdio>

#include "scene/scene.h"

bool renderCelMap(Scene& scene, int32_t set, const char* path);
// Called by main for --cels: the set's first frame with every cel of the set outlined and
// numbered in the viewer's font, and below it a legend of number, picture, group and fix
// for every cel, written to path as a PNG 640 pixels wide.

void printCelBoxes(std::FILE* out, Scene& scene, int32_t set);
// Called by main for --json with --cels: a JSON array of every cel's number, line, picture,
// group, fix and, when the set shows it, its box (x, y, width, height) in the window.
