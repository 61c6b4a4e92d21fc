// The archive's reading on a thread of its own, so that pictures decode as they inflate.
#include <thread>

#include "archive/reading_thread.h"

void startReadingThread(ReadingThread& thread, void (*run)(void* owner), void* owner) {
    thread.handle = new std::thread(run, owner);
}

void joinReadingThread(ReadingThread& thread) {
    auto* running = static_cast<std::thread*>(thread.handle);
    if (!running) return;
    running->join();
    delete running;
    thread.handle = nullptr;
}

bool readingRunsBeside() {
    return true;
}
