// The archive's reading where the build has no threads: done whole when it starts.
#include "archive/reading_thread.h"

void startReadingThread(ReadingThread& thread, void (*run)(void* owner), void* owner) {
    thread.handle = nullptr;
    run(owner);
}

void joinReadingThread(ReadingThread&) {}

bool readingRunsBeside() {
    return false;
}
