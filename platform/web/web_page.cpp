// The web page's hold on the viewer: ending the running scene before another one opens.
#include <emscripten.h>

#include "platform/key_queue.h"

extern "C" void dolvanStop();
// Called by the page's script when a folder is chosen or dropped: the running scene ends as
// if its window had been closed (a close key), at its next frame or key wait, so that the
// program exits through its usual path and the page can start the next one.
void dolvanStop() {
    pushKeyCode(CLOSE_KEY);
}
