// numericValue: radix "&" forms, the "0x" rule, strtod in the C locale, round half to even.
#include "scene/numeric.h"

#include <cmath>
#include <string>

#include "platform/system/c_locale.h"

namespace {

constexpr int32_t OUT_OF_RANGE = INT32_MIN;

int32_t digitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// "&H1F", "&O17", "&B101", "&17": unsigned digits, accumulated in 64 bits.
double radixValue(const char* p, const char* end) {
    int32_t radix = 8;
    switch (p[1]) {
    case 'H':
    case 'h':
        radix = 16;
        p += 2;
        break;
    case 'O':
    case 'o':
        radix = 8;
        p += 2;
        break;
    case 'B':
    case 'b':
        radix = 2;
        p += 2;
        break;
    default:
        p += 1;
        break;
    }
    uint64_t value = 0;
    for (; p < end && digitValue(static_cast<unsigned char>(*p)) < radix; ++p)
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digitValue(*p));
    return static_cast<double>(value);
}

// The longest leading number that strtod reads in the C locale, with D and d read as E and e.
double decimalValue(const char* p, const char* end) {
    std::string text(p, end); // adds the terminating zero that strtod needs
    for (char& c : text) {
        if (c == 'D') c = 'E';
        if (c == 'd') c = 'e';
    }
    return strtodC(text.c_str());
}

int32_t nearestInteger(double v) {
    double r = std::nearbyint(v); // the default rounding mode sends halves to the even side
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return OUT_OF_RANGE; // NaN fails too
    return static_cast<int32_t>(r);
}

} // namespace

int32_t numericValue(const char* text, size_t length) {
    const char* p = text;
    const char* end = text + length;
    while (p < end && *p == ' ')
        ++p;
    if (p == end) return 0;
    if (end - p >= 2 && p[0] == '&') return nearestInteger(radixValue(p, end));
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0;
    return nearestInteger(decimalValue(p, end));
}
