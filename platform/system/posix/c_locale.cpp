// strtod in the C locale through POSIX's locale objects.
#include "platform/system/c_locale.h"

#include <cstdlib>
#include <locale.h>

double strtodC(const char* text) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, c);
}
