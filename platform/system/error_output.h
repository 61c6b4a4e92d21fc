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

bool errorOutputUnseen();
// Called by the fatal report once it is written: whether no one may see it there, the program
// started without a terminal (from a menu or a file manager, whose standard error is a pipe,
// a log or nothing). Then the report is also shown in a message box. False on Windows, whose
// report without a console goes to its own file and is announced there.

void errorOutputEnds();
// Called by the same, once the report is written and flushed, just before the program ends:
// a report that went to the local application data folder is announced in a message box
// that names the file, so a start from Explorer never ends without a word. Nothing elsewhere.
