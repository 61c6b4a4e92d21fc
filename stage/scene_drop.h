// A scene dropped on the running window replaces the running one.
#pragma once

void takeDroppedScene();
// Called by main after every frame: when a folder, a scene file or an archive holding a scene
// was dropped on the window, the program ends as if closed and starts anew on it; a drop that
// holds no scene leaves the running scene as it is, with one line on standard error. An
// archive is read through on a thread of its own while the frames go on; a later call takes
// the outcome, and drops that come meanwhile wait.

bool dropBeingChecked();
// Called by tests and benchmarks: whether a dropped archive is still being read through.
