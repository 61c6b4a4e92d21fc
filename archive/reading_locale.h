// Names in UTF-8 while the calling thread reads an archive, and for no other thread.
#pragma once

// What a reading changed of its thread's text conversions, to give back at its end.
struct ReadingLocale {
    void* state; // the room's own; null when nothing was changed
};

ReadingLocale startReadingLocale();
// Called by each reading of an archive before its first call to the library: the library
// converts the names an archive marks (a zip's UTF-8 flag, a 7z's UTF-16, a pax path, an
// lzh read in a named charset) to the thread's multibyte text, which must then be UTF-8; the
// C locale the program runs in takes only ASCII. Other threads keep their own.

void endReadingLocale(ReadingLocale& locale);
// Called by the same reading once the library's handle is freed: the thread's text
// conversions as they were before.
