// The program started anew on another scene: Windows cannot replace a process, so a new one
// starts with the scene as its argument and this one ends.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/error_output.h"
#include "platform/system/windows/wide_text.h"

namespace {

// One argument as the C library's command-line parsing reads it back: in quotes, with the
// backslashes before a quote (and before the closing quote) doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            backslashes += 1;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

void runProgramOn(const char* scene) {
    wchar_t program[MAX_PATH * 4];
    DWORD got = GetModuleFileNameW(nullptr, program, DWORD(sizeof program / sizeof program[0]));
    std::wstring line = quoted(program) + L" -- " + quoted(wideFromUtf8(scene));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION started{};
    if (got > 0 && CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &start, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        std::exit(0);
    }
    std::fprintf(errorOutput(), "dolvan: cannot start again on %s (error %lu)\n", scene,
                 static_cast<unsigned long>(GetLastError()));
    std::fflush(errorOutput());
    errorOutputEnds();
    std::exit(1);
}
