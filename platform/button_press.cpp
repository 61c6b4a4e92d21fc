// Button presses from outside the window: a press is seen in one poll and its release in the
// next, so the frame loop sees both edges even while the pointer is off the window.
#include "platform/button_press.h"

namespace {

int32_t waiting;   // pressed, not yet reported
int32_t releasing; // reported down, to be reported up

} // namespace

void pushButtonPress(int32_t bits) {
    waiting |= bits;
}

int32_t takeButtonPress(bool& release) {
    release = releasing != 0;
    releasing = 0;
    if (release) return 0; // a press waiting now is reported after this release
    int32_t bits = waiting;
    waiting = 0;
    releasing = bits;
    return bits;
}
