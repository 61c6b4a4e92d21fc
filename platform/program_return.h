// Where the program goes at its end: nowhere (it ends), or back to the chooser it came from.
#pragma once
#include "platform/system/program_path.h"

void returnAtEnd(const ProgramStart& start);
// Called by main for a scene chosen from a collection, before it starts up: every later end of
// the program (a key, the close button, the close during loading, a not-found stop) starts it
// anew on start instead of ending it. The strings are copied.

const ProgramStart* programReturn();
// Called by the back ends' endProgram: where to start anew, or null to end.
