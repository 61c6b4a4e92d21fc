// The checker's first pass over the scene file: every line's number and what it holds.
#pragma once
#include <cstdint>
#include <string>

#include "scene/scene.h"

constexpr int32_t MAX_CHECKED_TRACKS = 65536;

// Where things stand in the file, as loadScene will read it; line numbers from 1, 0 for none.
struct SceneLines {
    int32_t lineCount;
    int32_t endLine;
    int32_t celLineCount; // cel lines before END, or in the whole file when there is none
    int32_t setCountLine;
    int32_t trackCount;
    int32_t trackLine[MAX_CHECKED_TRACKS + 1]; // by track number, from 1
    // By cel: the column of a tab or shift that moves the line's fields, 0 when in place.
    int32_t movedColumn[MAX_CELS + 1];
};

bool scanSceneLines(SceneLines& lines);
// Called by the scene walk before loadScene: reads the file with loadScene's own line reader,
// adds the findings that a line shows by itself (numbers, near-END lines, names too short,
// tracks in another case, a 257th cel line, no END) and fills lines. False when the file
// cannot be opened.

void visitCelLines(void (*visit)(int32_t cel, const std::string& line, void* context),
                   void* context);
// Called by the scene walk when loadScene cannot run (no END, too many cel lines): each of
// the first 256 cel lines again, so that their pictures are still checked.

int32_t celLineNumber(int32_t cel);
// The file line of a cel: cel 1 is line 2.
