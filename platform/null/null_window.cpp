// The null back end's window: pages in memory, a scripted KeyQueue and pointer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pixels/pages.h"
#include "platform/input.h"
#include "platform/key_queue.h"
#include "platform/null/null_input.h"
#include "platform/program_return.h"
#include "platform/window.h"

namespace {

struct NullInput {
    PointerPoll pointer;
    int32_t pauses;
    NullLoading loading;
    bool dropWaiting;
    char drop[4096];
};

NullInput input{{-1, -1, -1, -1, -1, 1}, 0, {}, false, {}};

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

void showFatalReport(const char*) {} // no display: standard error alone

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

bool takeDroppedPath(char* path, size_t size) {
    if (!input.dropWaiting || std::strlen(input.drop) >= size) return false;
    input.dropWaiting = false;
    std::memcpy(path, input.drop, std::strlen(input.drop) + 1);
    return true;
}

void restartProgram(const ProgramStart& start) {
    // Tests see the restart on standard error; the process ends as the program's would.
    std::string words;
    for (const std::string& word : programStartWords(start))
        words += (words.empty() ? "" : " ") + word;
    std::fprintf(stderr, "restart on %s\n", words.c_str());
    std::exit(0);
}

void nullDrop(const char* path) {
    std::snprintf(input.drop, sizeof input.drop, "%s", path);
    input.dropWaiting = true;
}

void closeWindow() {}

void endProgram(int32_t exitStatus) {
    if (const ProgramStart* back = programReturn()) restartProgram(*back);
    closeWindow();
    std::exit(exitStatus);
}
