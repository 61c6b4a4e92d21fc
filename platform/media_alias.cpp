// Track aliases: the text names of tracks, SND and the number in hexadecimal.
#include "platform/media.h"

TrackAlias trackAlias(int32_t number) {
    // Written by hand rather than with snprintf: a request log may name a hundred thousand
    // tracks in every frame of a drag.
    static const char digits[] = "0123456789ABCDEF";
    TrackAlias alias{{'S', 'N', 'D'}};
    uint32_t rest = static_cast<uint32_t>(number);
    int32_t width = 1;
    while (width < 8 && (rest >> (4 * width)) != 0)
        ++width;
    for (int32_t k = width - 1; k >= 0; --k) {
        alias.text[3 + k] = digits[rest & 15u];
        rest >>= 4;
    }
    return alias;
}
