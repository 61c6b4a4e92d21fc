// The null back end's window: pages in memory, a scripted KeyQueue and pointer.
#include <cstdlib>

#include "platform/key_queue.h"
#include "platform/null/null_input.h"
#include "platform/surface.h"

namespace {

struct NullInput {
    PointerPoll pointer;
    int32_t pauses;
    NullLoading loading;
};

NullInput input{{-1, -1, -1, -1, -1, 1}, 0, {}};

} // namespace

void nullPushKey(int32_t code) {
    pushKeyCode(code);
}
void nullSetPointer(PointerPoll poll) {
    input.pointer = poll;
}
int32_t nullPauseCount() {
    return input.pauses;
}

NullLoading nullLoading() {
    return input.loading;
}

void loadingProgress(int32_t done, int32_t total) {
    input.loading.steps += 1;
    input.loading.done = done;
    input.loading.total = total;
}

void loadingFinished() {
    input.loading.finished += 1;
}

int32_t openWindow(int32_t width, int32_t height, int32_t pages) {
    return openPages(width, height, pages);
}

KeyText pollKey() {
    return takeKey();
}

PointerPoll pollPointer() {
    return input.pointer;
}

void pause(int32_t) {
    input.pauses += 1;
}

void waitForKey() {
    input.pauses += 1;
    // Nothing else can put a key in the queue here, so a wait for one returns at once.
    takeKeyEventFlag();
}

void closeWindow() {}

void endProgram(int32_t exitStatus) {
    closeWindow();
    std::exit(exitStatus);
}
