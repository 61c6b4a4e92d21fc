// The reading's UTF-8 as a locale of the calling thread alone (POSIX uselocale).
#include "archive/reading_locale.h"

#include <locale.h>

namespace {

struct ThreadLocale {
    locale_t own;
    locale_t previous;
};

} // namespace

ReadingLocale startReadingLocale() {
    // Only the character type changes: numbers and messages stay as the thread had them.
    locale_t own = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (own == locale_t(0)) return ReadingLocale{nullptr};
    locale_t previous = uselocale(own);
    return ReadingLocale{new ThreadLocale{own, previous}};
}

void endReadingLocale(ReadingLocale& locale) {
    auto* kept = static_cast<ThreadLocale*>(locale.state);
    if (!kept) return;
    uselocale(kept->previous);
    freelocale(kept->own);
    delete kept;
    locale.state = nullptr;
}
