// Files that come from elsewhere: the hook every opening of a scene's file passes through.
#pragma once

void prepareFile(const char* translatedName);
// Called by platformPath before it looks a name up (the scene file, every picture and track):
// in a web page showing a scene given by address, fetches that file from the scene's folder
// into the page's memory the first time; a file the server does not have stays absent, so
// the opening fails as a missing file. Elsewhere, and for files already here, does nothing.
