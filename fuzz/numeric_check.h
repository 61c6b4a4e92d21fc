// A slow, plain model of numericValue, and the comparison that the fuzzer and the tests run.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene/numeric.h"

namespace fuzzcheck {

// The model's result for a number already read: round half to even by hand, then the range.
inline int32_t modelNearest(double v) {
    if (std::isnan(v) || std::isinf(v)) return INT32_MIN;
    double below = std::floor(v);
    double fraction = v - below; // exact for every finite double
    double r = below;
    if (fraction > 0.5) r = below + 1;
    if (fraction == 0.5) r = std::fmod(below, 2.0) == 0 ? below : below + 1;
    if (r < -2147483648.0 || r > 2147483647.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// The five steps, each as plainly as possible. The process runs in the C locale.
inline int32_t modelNumericValue(const std::string& text) {
    size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    std::string rest = text.substr(p);
    if (rest.empty()) return 0;
    if (rest.size() >= 2 && rest[0] == '&') {
        uint64_t radix = 8;
        size_t digits = 1;
        char kind = rest[1];
        if (kind == 'H' || kind == 'h') radix = 16, digits = 2;
        if (kind == 'O' || kind == 'o') radix = 8, digits = 2;
        if (kind == 'B' || kind == 'b') radix = 2, digits = 2;
        const std::string alphabet = "0123456789abcdef";
        uint64_t value = 0;
        for (size_t k = digits; k < rest.size(); ++k) {
            char c = rest[k];
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
            size_t d = alphabet.find(c);
            if (d == std::string::npos || d >= radix) break;
            value = value * radix + d; // wraps in 64 bits, as the accumulation does
        }
        return value > 2147483647u ? INT32_MIN : static_cast<int32_t>(value);
    }
    if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return 0;
    std::string copy(rest.c_str()); // strtod stops at the first zero byte
    for (char& c : copy) {
        if (c == 'D') c = 'E';
        if (c == 'd') c = 'e';
    }
    return modelNearest(std::strtod(copy.c_str(), nullptr));
}

// Null when numericValue agrees with the model on these bytes, else what differed.
inline const char* checkNumeric(const uint8_t* data, size_t size) {
    static char message[128];
    std::string text(reinterpret_cast<const char*>(data), size);
    int32_t got = numericValue(text.data(), text.size());
    int32_t want = modelNumericValue(text);
    if (got == want) return nullptr;
    std::snprintf(message, sizeof message, "numericValue gave %d, the model %d",
                  static_cast<int>(got), static_cast<int>(want));
    return message;
}

} // namespace fuzzcheck
