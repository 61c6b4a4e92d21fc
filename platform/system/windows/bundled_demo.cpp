// The demo folder beside dolvan.exe, as the zip and the installer lay it out.
#include "platform/system/bundled_demo.h"

#include <windows.h>

#include "names/names.h"

bool bundledDemo(std::string& folder) {
    wchar_t path[MAX_PATH * 4];
    DWORD got = GetModuleFileNameW(nullptr, path, DWORD(sizeof path / sizeof path[0]));
    if (got == 0 || got >= sizeof path / sizeof path[0]) return false;
    std::wstring demo(path, got);
    demo = demo.substr(0, demo.find_last_of(L"\\/") + 1) + L"demo";
    // Windows ignores case, so this finds the scene file however it is spelt.
    DWORD scene = GetFileAttributesW((demo + L"\\quondata.dk").c_str());
    if (scene == INVALID_FILE_ATTRIBUTES || (scene & FILE_ATTRIBUTE_DIRECTORY)) return false;
    folder = wideToUtf8(demo.c_str());
    return true;
}
