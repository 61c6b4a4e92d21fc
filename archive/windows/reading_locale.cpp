// Windows needs nothing of the reading: the library converts names to wide characters
// through the code pages, whatever the C runtime's locale (which has no UTF-8 one to give).
#include "archive/reading_locale.h"

ReadingLocale startReadingLocale() {
    return ReadingLocale{nullptr};
}

void endReadingLocale(ReadingLocale& locale) {
    locale.state = nullptr;
}
