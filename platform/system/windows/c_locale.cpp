// strtod in the C locale through the Windows C library's own locale objects.
#include "platform/system/c_locale.h"

#include <cstdlib>
#include <locale.h>

double strtodC(const char* text) {
    static _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text, nullptr, c);
}
