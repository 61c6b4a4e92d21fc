// A refusal that must be seen by a user who started the program from the desktop.
#pragma once

bool showRefusal(const char* text);
// Called by the viewer after it wrote a refusal on standard error: a wrong command line, a
// scene that does not exist or holds none, an archive that cannot be read, a refused drop.
// A Windows window program started from Explorer, "Open with" or a shortcut has no standard
// error: there the text (UTF-8, its first line the refusal) goes into a message box titled
// with that line, with what to do next, and the call returns true once the box is closed.
// Nothing (false) where the program has standard error, and on POSIX systems, which always do.
