// The thread an archive is read on while its scene loads, or none where the build has none.
#pragma once

struct ReadingThread {
    void* handle; // the build's own; null when nothing runs
};

void startReadingThread(ReadingThread& thread, void (*run)(void* owner), void* owner);
// Called by the archive's opening once its headers are checked: run(owner) on a thread of its
// own, or at once, to its end, where the build has no threads (the web page).

void joinReadingThread(ReadingThread& thread);
// Called when the opening's outcome is wanted and before the archive goes: run has ended.

bool readingRunsBeside();
// Called by the archive's opening before it starts a reading that waits for the opening:
// whether run goes on beside the caller (false where the build has no threads).
