// Which bytes begin and end a double-byte character of code page 932.
#pragma once

inline bool cp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// Called by the names' character walk and the compiled tables: whether c begins a
// double-byte character.

inline bool cp932Trail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}
// Called with cp932Lead: whether c may end one.
