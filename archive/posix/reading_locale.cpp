// The reading's UTF-8 as a locale of the calling thread alone (POSIX uselocale).
#include "archive/reading_locale.h"

#include <locale.h>

#include <mutex>

namespace {

// Two readings may begin and end at once (a tar.gz is kept beside its survey): the C
// library shares the conversions of locales it makes among them, guarded by a lock of its
// own that thread checkers do not see, so the making and freeing take turns here as well.
std::mutex making;

struct ThreadLocale {
    locale_t own;
    locale_t previous;
};

} // namespace

ReadingLocale startReadingLocale() {
    // Only the character type changes: numbers and messages stay as the thread had them.
    std::unique_lock<std::mutex> turn(making);
    locale_t own = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (own == locale_t(0)) return ReadingLocale{nullptr};
    locale_t previous = uselocale(own);
    return ReadingLocale{new ThreadLocale{own, previous}};
}

void endReadingLocale(ReadingLocale& locale) {
    auto* kept = static_cast<ThreadLocale*>(locale.state);
    if (!kept) return;
    uselocale(kept->previous);
    std::unique_lock<std::mutex> turn(making);
    freelocale(kept->own);
    delete kept;
    locale.state = nullptr;
}
