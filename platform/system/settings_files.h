// Where the user's settings file may be.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> settingsFiles();
// Called by the viewer's command line at a start with nothing to open: the settings files to
// read in turn, as UTF-8 paths (on Windows dolvan-settings.txt beside dolvan.exe, then
// %LOCALAPPDATA%\dolvan\settings.txt; on POSIX $XDG_CONFIG_HOME/dolvan/settings.txt, else
// ~/.config/dolvan/settings.txt).
