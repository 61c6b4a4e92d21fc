// A scene dropped on the running window replaces the running one.
#pragma once

void takeDroppedScene();
// Called by main after every frame: when a folder, a scene file or an archive holding a scene
// was dropped on the window, the program ends as if closed and starts anew on it; a drop that
// holds no scene leaves the running scene as it is, with one line on standard error.
