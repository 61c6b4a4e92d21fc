// UTF-8 characters in byte strings: where one starts and how long it is.
#pragma once
#include <cstddef>

inline size_t utf8CharacterLength(const unsigned char* text, size_t left) {
    unsigned char c = text[0];
    if (c < 0x80) return 1;
    size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (length == 0 || length > left) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((text[k] & 0xC0) != 0x80) return 0;
    unsigned char next = text[1];
    bool outOfRange = (c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) ||
                      (c == 0xF0 && next < 0x90) || (c == 0xF4 && next >= 0x90);
    return outOfRange ? 0 : length;
}
// Called by whoever shows or writes names as text (the window title, the checker's JSON):
// the bytes of the UTF-8 character at text, of the left bytes there, or 0 when they are not
// one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut off).
// A string that ends with a zero byte may pass any left: the zero is never a continuation.
