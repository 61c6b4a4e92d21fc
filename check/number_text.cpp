// Numbers as an author writes them, and the finding for a field or line that is not one.
#include "check/number_text.h"

#include <cctype>
#include <cstring>

#include "check/findings.h"
#include "scene/numeric.h"

namespace {

// Digits of a radix from text[k]; gives the index after them.
size_t skipDigits(const std::string& text, size_t k, int radix) {
    while (k < text.size()) {
        int c = std::tolower(static_cast<unsigned char>(text[k]));
        int digit = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
        if (digit >= radix) break;
        ++k;
    }
    return k;
}

} // namespace

// Whether text is one number as an author writes it (blanks around it allowed): decimal with
// an optional sign, point and exponent (E or D), or &H, &O, &B and & radix forms. Anything
// else still reads as some number, which the author probably did not mean.
bool plainNumberText(const std::string& text) {
    size_t k = text.find_first_not_of(' ');
    if (k == std::string::npos) return true; // blank: 0, and meant so
    if (text[k] == '&' && k + 1 < text.size()) {
        char r = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k + 1])));
        int radix = r == 'h' ? 16 : r == 'o' ? 8 : r == 'b' ? 2 : 8;
        size_t digits = r == 'h' || r == 'o' || r == 'b' ? k + 2 : k + 1;
        k = skipDigits(text, digits, radix);
        if (k == digits) return false;
    } else {
        if (text[k] == '+' || text[k] == '-') ++k;
        size_t wholeEnd = skipDigits(text, k, 10);
        size_t digits = wholeEnd - k;
        k = wholeEnd;
        if (k < text.size() && text[k] == '.') {
            size_t fractionEnd = skipDigits(text, k + 1, 10);
            digits += fractionEnd - k - 1;
            k = fractionEnd;
        }
        if (digits == 0) return false;
        if (k < text.size() && std::strchr("eEdD", text[k])) {
            size_t e = k + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
            size_t end = skipDigits(text, e, 10);
            if (end == e) return false;
            k = end;
        }
    }
    return text.find_first_not_of(' ', k) == std::string::npos;
}

void checkNumber(int32_t line, int32_t column, const std::string& text, const char* what) {
    if (plainNumberText(text)) return;
    int32_t value = numericValue(text.data(), text.size());
    if (value == 0)
        addFinding(line, column, SEVERITY_WARNING, "%s '%s' is not a number: read as 0", what,
                   text.c_str());
    else
        addFinding(line, column, SEVERITY_WARNING, "%s '%s' is not a plain number: read as %d",
                   what, text.c_str(), value);
}
