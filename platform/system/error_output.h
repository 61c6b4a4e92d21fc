// Where a report goes that must reach the user: standard error, or a file when there is none.
#pragma once
#include <cstdio>

std::FILE* errorOutput();
// Called by the index check's fatal report, by the SDL window when it cannot open one and by
// a failed restart: standard error when the program has one. A Windows window program
// started from Explorer has none; the report then goes to dolvan-error.txt in the working
// directory (the scene's folder), else it would be lost. That file is made anew, or an
// earlier report of ours is written over; a link, a folder or someone else's file of that
// name is left alone, and the report goes to dolvan\dolvan-error.txt in the user's local
// application data folder instead, as it does when the working directory cannot be written.

void errorOutputEnds();
// Called by the same, once the report is written and flushed, just before the program ends:
// a report that went to the local application data folder is announced in a message box
// that names the file, so a start from Explorer never ends without a word. Nothing elsewhere.
