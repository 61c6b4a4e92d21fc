// Code page characters from the compiled tables, where the build has no iconv (the web page).
#include "names/code_page.h"
#include "names/table/code_page_table.h"

uint32_t codePageCharacter(NameEncoding encoding, const unsigned char* bytes, size_t length) {
    return tableCharacter(encoding, bytes, length);
}
