// Looking a code page character up in the compiled tables.
#include "names/table/code_page_table.h"

#include "names/code_page.h"
#include "names/cp932_bytes.h"

namespace {

// Treating 0 as missing loses nothing: byte 00 returns as itself before any table lookup.
uint32_t found(char16_t point) {
    return point == 0xFFFF || point == 0 ? NO_CHARACTER : uint32_t(point);
}

} // namespace

uint32_t tableCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length) {
    unsigned char c = bytes[0];
    if (encoding == NAMES_UTF8 || length == 0 || length > 2) return NO_CHARACTER;
    if (length == 1) {
        if (c < 0x80) return c;
        return found(encoding == NAMES_CP932 ? CP932_SINGLE[c - 0x80] : CP1252_HIGH[c - 0x80]);
    }
    unsigned char t = bytes[1];
    if (encoding != NAMES_CP932 || !cp932Lead(c) || !cp932Trail(t)) return NO_CHARACTER;
    // Leads 81 to 9F fill rows 0 to 30, so E0 continues at row 31 and FC ends at 59.
    size_t row = c <= 0x9F ? c - 0x81 : c - 0xE0 + 31;
    // The columns leave no gap for 7F: trail 7E gives 62 and 80 gives 63.
    size_t column = t <= 0x7E ? t - 0x40 : t - 0x80 + 63;
    return found(CP932_DOUBLE[row][column]);
}
