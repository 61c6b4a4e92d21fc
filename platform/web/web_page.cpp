// The web page's hold on the viewer: its controls, and ending the running scene before
// another one opens.
#include <emscripten.h>

#include "platform/button_press.h"
#include "platform/key_queue.h"

extern "C" void dolvanStop();
extern "C" void dolvanNextSet();

// Called by the page's script when a folder is chosen or dropped, and by its end control:
// the running scene ends as if its window had been closed (a close key), at its next frame or
// key wait, so that the program exits through its usual path and the page can start the next.
void dolvanStop() {
    pushKeyCode(CLOSE_KEY);
}

// Called by the page's next-set control, for devices without a right button: a press and
// release of the right button, seen by the next two frames wherever the pointer is.
void dolvanNextSet() {
    pushButtonPress(2);
}
