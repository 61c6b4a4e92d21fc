// Inside the archive room: the archive's bytes handed to the library a stretch at a time.
#pragma once
#include <cstddef>
#include <cstdint>

struct archive;

// A reading of the archive's own bytes that is their last: once it lets go, every stretch the
// library has moved past goes back to the system, and a step back onto one fails the reading
// (a 7z's packed streams are read forward once its headers are in, so it never comes).
struct PassingBytes {
    unsigned char* bytes; // the reading's own, held from the budget until the reading ends
    size_t size;
    int64_t at;       // the next byte handed over
    int64_t handed;   // where the stretch the library holds begins
    int64_t from;     // the first byte of the run forward that may go once passed
    int64_t goneFrom; // the stretch given back: [goneFrom, goneTo)
    int64_t goneTo;
    bool lettingGo;
};

void openPassing(archive* a, PassingBytes& source);
// Called by the reader in place of reading the bytes from memory: source (bytes and size set,
// the rest zero) stays where it is until the library's reading is freed.

void startLettingGo(PassingBytes& source);
// Called by the reader once the first header is read, when the library holds what it keeps of
// the headers: from then on what it passes goes.
