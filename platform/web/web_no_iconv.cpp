// The C library's character conversion left out of the web page: nothing converts with it there.
#include <iconv.h>

#include <cerrno>

// SDL's own converter calls iconv where the C library has it, and so links the C library's
// tables of every East Asian code page: over a fifth of the program that the page fetches
// before its first frame. On the page nothing asks SDL to convert (scene names go through
// names/, with the code pages they need, and SDL's callers are its Windows and HID code), so
// these refuse every conversion, as iconv does for an encoding it does not know.

extern "C" iconv_t iconv_open(const char*, const char*) {
    // Called by SDL_iconv_open, which reports the refusal to its caller.
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

extern "C" size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
    // Never reached: no conversion opens.
    errno = EBADF;
    return static_cast<size_t>(-1);
}

extern "C" int iconv_close(iconv_t) {
    // Never reached: no conversion opens.
    errno = EBADF;
    return -1;
}
