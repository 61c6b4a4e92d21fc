// The settings file on Windows: beside dolvan.exe (a program unpacked from its zip carries its
// own), then in the user's local application data.
#include <windows.h>

#include <cstdlib>

#include "names/names.h"
#include "platform/system/settings_files.h"

std::vector<std::string> settingsFiles() {
    std::vector<std::string> files;
    wchar_t path[MAX_PATH * 4];
    DWORD got = GetModuleFileNameW(nullptr, path, DWORD(sizeof path / sizeof path[0]));
    if (got > 0 && got < sizeof path / sizeof path[0]) {
        std::wstring beside(path, got);
        beside = beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"dolvan-settings.txt";
        files.push_back(wideToUtf8(beside.c_str()));
    }
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local && local[0]) files.push_back(wideToUtf8(local) + "\\dolvan\\settings.txt");
    return files;
}
