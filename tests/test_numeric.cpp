// numericValue: the field cases, the strtod forms, the radix forms and the rounding.
#include <clocale>
#include <gtest/gtest.h>
#include <string>

#include "scene/numeric.h"

namespace {

int32_t value(const std::string& text) {
    return numericValue(text.data(), text.size());
}

struct Case {
    const char* text;
    int32_t expected;
};

// A table of cases, kept in rows by kind.
// clang-format off
const Case CASES[] = {
    // Three-character fields as they stand in cel lines.
    {"  5", 5}, {" -5", -5}, {"+12", 12}, {"12a", 12}, {"1 2", 1}, {"abc", 0}, {"", 0},
    {"1.5", 2}, {"2.5", 2}, {"1e2", 100}, {"1d2", 100}, {"1D2", 100}, {"&HF", 15},
    {"&B1", 1}, {"&17", 15}, {"0x1", 0},
    // Spaces alone, leading spaces, other white space left to strtod.
    {"   ", 0}, {"    42", 42}, {"\t7", 7}, {" \t-3", -3},
    // Halves go to the even neighbour on both sides.
    {"0.5", 0}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"-0.5", 0}, {"2.4999", 2},
    // Exponents and the ends of the 32-bit range.
    {"1.5e1", 15}, {"-1E+3", -1000}, {"2147483647", 2147483647},
    {"2147483647.5", INT32_MIN}, {"-2147483648", INT32_MIN}, {"-2147483648.5", INT32_MIN},
    {"2147483648", INT32_MIN}, {"1e300", INT32_MIN}, {"1e9999", INT32_MIN},
    // Infinity, NaN and hexadecimal forms that strtod reads.
    {"inf", INT32_MIN}, {"-Infinity", INT32_MIN}, {"nan", INT32_MIN}, {"NAN(123)", INT32_MIN},
    {"0X10", 0}, {"-0x10", -16}, {"+0x1p4", 16}, {"\t0x10", 16}, {"  0x10", 0},
    // Radix forms: no sign, digits up to the first that is not one, a lone "&".
    {"&hff", 255}, {"&O17", 15}, {"&o8", 0}, {"&b102", 2}, {"&", 0}, {"&Z", 0},
    {"&H7FFFFFFF", 2147483647}, {"&H80000000", INT32_MIN}, {"&-1", 0}, {"  &H10", 16},
    {"&HFFFFFFFFFFFFFFFFFF", INT32_MIN},
    // Text after the number is ignored, also a zero byte.
    {"12abc", 12}, {".5", 0}, {"1.", 1}, {"e5", 0}, {"-", 0}, {"+.", 0},
};
// clang-format on

TEST(NumericValue, TableOfForms) {
    for (const Case& c : CASES)
        EXPECT_EQ(value(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(value(std::string("7\0009", 3)), 7);
}

TEST(NumericValue, IgnoresTheUsersLocale) {
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* chosen = nullptr;
    for (const char* name : locales)
        if ((chosen = std::setlocale(LC_ALL, name)) != nullptr) break;
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(value("1.5"), 2);
    EXPECT_EQ(value("2.5e1"), 25);
    EXPECT_EQ(value("1,5"), 1);
    std::setlocale(LC_ALL, "C");
}

} // namespace
