// The demo scene that ships beside the program, for a start with no scene at all.
#pragma once
#include <string>

bool bundledDemo(std::string& folder);
// Called by the viewer's command line when it names no scene and the working directory holds
// none: the folder demo beside the program, when it holds quondata.dk. Windows only, where
// the zip and the installer put it beside dolvan.exe and a double-click starts the program
// in some other folder; false elsewhere, where dolvan-open opens the installed demo.
