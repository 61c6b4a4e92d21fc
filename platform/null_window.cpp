// The null back end's window: pages in memory, a scripted KeyQueue and pointer.
#include <cstdlib>

#include "platform/null_input.h"
#include "platform/surface.h"

namespace {

constexpr int32_t KEY_QUEUE_SIZE = 15;

struct NullInput {
    int32_t keys[KEY_QUEUE_SIZE];
    int32_t keyCount;
    bool keyEventFlag;
    PointerPoll pointer;
    int32_t pauses;
};

NullInput input{{}, 0, false, {-1, -1, -1, -1, -1, 1}, 0};

} // namespace

void nullPushKey(int32_t code) {
    if (input.keyCount == KEY_QUEUE_SIZE) {
        for (int32_t k = 1; k < KEY_QUEUE_SIZE; ++k) input.keys[k - 1] = input.keys[k];
        input.keyCount -= 1;
    }
    input.keys[input.keyCount++] = code;
    input.keyEventFlag = true;
}

void nullSetPointer(PointerPoll poll) { input.pointer = poll; }
int32_t nullPauseCount() { return input.pauses; }

int32_t openWindow(int32_t width, int32_t height, int32_t, int32_t pages, int32_t, int32_t) {
    return openPages(width, height, pages);
}

KeyText pollKey() {
    input.keyEventFlag = false;
    KeyText key{0, {0, 0}};
    if (input.keyCount == 0) return key;
    int32_t code = input.keys[0];
    for (int32_t k = 1; k < input.keyCount; ++k) input.keys[k - 1] = input.keys[k];
    input.keyCount -= 1;
    if (code < 256) return KeyText{1, {static_cast<unsigned char>(code), 0}};
    return KeyText{2, {255, static_cast<unsigned char>(code >> 8)}};
}

PointerPoll pollPointer() { return input.pointer; }

void pause(int32_t milliseconds) {
    input.pauses += 1;
    if (milliseconds != -1) return;
    // Nothing else can put a key in the queue here, so a wait without one would never end.
    input.keyEventFlag = false;
}

void closeWindow() {}

void endProgram(int32_t exitStatus) {
    closeWindow();
    std::exit(exitStatus);
}
