// A fault's message on Windows: the system's words in UTF-16, then UTF-8.
#include <windows.h>

#include "names/names.h"
#include "platform/system/fault_message.h"

std::string faultMessage(const std::error_code& fault) {
    if (fault.category() != std::system_category()) return fault.message();
    wchar_t* text = nullptr;
    DWORD got = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(fault.value()), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (got == 0 || !text) return fault.message();
    // The system ends its sentences with a line break (and a full stop): one line is wanted.
    while (got > 0 && (text[got - 1] == L'\n' || text[got - 1] == L'\r' || text[got - 1] == L'.'))
        text[--got] = 0;
    std::string message = wideToUtf8(text);
    LocalFree(text);
    return message;
}
