// When the sound device does work: on the desktop from its opening to the end, in a web page
// only while a track plays.
#pragma once

void trackStarted();
// Called by the media layer each time a track starts: a web page wakes its audio, which the
// track's end puts to sleep again; the desktop's device simply runs on.
