// Refusals on Windows: a message box when the program has no standard error to write to.
#include "platform/system/refusal_note.h"

#include <windows.h>

#include <string>

#include "platform/system/windows/wide_text.h"

namespace {

constexpr wchar_t WHAT_TO_DO[] =
    L"\r\n\r\nTo see a scene, open a folder that holds quondata.dk, a quondata.dk file, or an "
    L"archive that holds one (zip, lzh, 7z, tar, tar.gz) with dolvan, or drop it on dolvan's "
    L"window.";

} // namespace

bool showRefusal(const char* text) {
    // From a console or under a test runner the line went there, and is seen.
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return false;
    std::wstring body = wideFromUtf8(text);
    while (!body.empty() && body.back() == L'\n')
        body.pop_back();
    // The title carries the refusal's own line, so that it shows in the taskbar too.
    std::wstring title = body.substr(0, body.find(L'\n'));
    size_t at = 0;
    while ((at = body.find(L'\n', at)) != std::wstring::npos) {
        body.replace(at, 1, L"\r\n");
        at += 2;
    }
    body += WHAT_TO_DO;
    MessageBoxW(nullptr, body.c_str(), title.c_str(),
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TASKMODAL);
    return true;
}
