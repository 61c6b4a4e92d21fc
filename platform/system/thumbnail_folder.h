// Where the user's thumbnails are kept.
#pragma once
#include <string>

std::string thumbnailFolder();
// Called by the chooser at its start: the thumbnail cache's folder as UTF-8 (on POSIX
// $XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails, as file managers keep theirs; on
// Windows %LOCALAPPDATA%\dolvan\thumbnails); empty when there is no such place.
