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
    // By cel: celLineShift of its line, so that a block of lines shifted alike is one finding.
    int32_t shiftKey[MAX_CELS + 2];
    // With no END: the last line that still looks like a cel line (it reaches the picture
    // name's column); the lines after it are what END should have come before. 0 with END.
    int32_t seemingEnd;
};

bool scanSceneLines(SceneLines& lines);
// Called by the scene walk before loadScene: reads the file with loadScene's own line reader,
// adds the findings that a line shows by itself (numbers, near-END lines, names too short,
// tracks in another case, a 257th cel line, no END with where the cel lines seem to stop,
// the lines after that left unchecked as what they are meant to be) and fills lines. False when the
// file cannot be opened.

void visitCelLines(const SceneLines& lines,
                   void (*visit)(int32_t cel, const std::string& line, void* context),
                   void* context);
// Called by the scene walk when loadScene cannot run (no END, too many cel lines) and for
// the pictures missing under the prefix: each cel line again (at most 256, and with no END
// only those that look like one), so that their pictures are still checked.

int32_t celLineNumber(int32_t cel);
// Called by the first pass, the walk, the missing pictures and the cel map: the file line of
// a cel (cel 1 is line 2).
