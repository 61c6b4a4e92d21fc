// The program started anew on another scene: Windows cannot replace a process, so a new one
// starts with the scene as its argument and this one ends. Other programs run to their end
// with CreateProcessW, their output read through two pipes.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/system/error_output.h"
#include "platform/system/program_path.h"
#include "platform/system/run_program.h"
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

void runProgramOn(const ProgramStart& restart) {
    wchar_t program[MAX_PATH * 4];
    DWORD got = GetModuleFileNameW(nullptr, program, DWORD(sizeof program / sizeof program[0]));
    std::wstring line = quoted(program);
    for (const std::string& word : programStartWords(restart))
        line += word == "--" ? L" --" : L" " + quoted(wideFromUtf8(word.c_str()));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION started{};
    if (got > 0 && CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &start, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        std::exit(0);
    }
    std::fprintf(errorOutput(), "dolvan: cannot start again on %s (error %lu)\n", restart.scene,
                 static_cast<unsigned long>(GetLastError()));
    std::fflush(errorOutput());
    errorOutputEnds();
    std::exit(1);
}

namespace {

// Text read back from a child's text-mode output: each CR LF as the LF it was written as.
void asText(std::string& text) {
    size_t out = 0;
    for (size_t k = 0; k < text.size(); ++k)
        if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) text[out++] = text[k];
    text.resize(out);
}

void readAll(HANDLE pipe, std::string& into) {
    char chunk[16384];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0)
        into.append(chunk, got);
}

// A pipe whose reading end stays here and whose writing end the child inherits.
bool childPipe(HANDLE& reading, HANDLE& writing) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&reading, &writing, &inherited, 0)) return false;
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    return true;
}

} // namespace

ProgramRun runProgram(const char* program, const std::vector<std::string>& arguments) {
    ProgramRun run{false, -1, std::string(), std::string()};
    std::wstring path = wideFromUtf8(program);
    std::wstring line = quoted(path);
    for (const std::string& argument : arguments)
        line += L" " + quoted(wideFromUtf8(argument.c_str()));
    HANDLE outRead, outWrite, errRead, errWrite;
    if (!childPipe(outRead, outWrite)) return run;
    if (!childPipe(errRead, errWrite)) {
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return run;
    }
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE none = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                              OPEN_EXISTING, 0, nullptr);
    // Only these three handles are inherited: a child started by another thread at the same
    // moment must hold no end of these pipes, or their end of file would never come.
    HANDLE handed[3] = {none, outWrite, errWrite};
    SIZE_T listBytes = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listBytes);
    std::string listMemory(listBytes, '\0');
    auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    start.StartupInfo.hStdInput = none;
    start.StartupInfo.hStdOutput = outWrite;
    start.StartupInfo.hStdError = errWrite;
    PROCESS_INFORMATION started{};
    bool listed = InitializeProcThreadAttributeList(list, 1, 0, &listBytes) &&
                  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handed,
                                            sizeof handed, nullptr, nullptr);
    start.lpAttributeList = list;
    run.started = listed && CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE,
                                           EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr,
                                           nullptr, &start.StartupInfo, &started);
    if (listed) DeleteProcThreadAttributeList(list);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (none != INVALID_HANDLE_VALUE) CloseHandle(none);
    if (run.started) {
        std::thread errorsReader(readAll, errRead, std::ref(run.errors));
        readAll(outRead, run.output);
        errorsReader.join();
        WaitForSingleObject(started.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(started.hProcess, &code);
        // A crash ends with an exception's code (0xC0000005 and the like), no exit status.
        run.status = code >= 0xC0000000u ? -1 : int(code);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        // The child's C library wrote text lines as CR LF; ours writes them so again.
        asText(run.output);
        asText(run.errors);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}

int usableProcessors() {
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
    int count = 0;
    for (; process; process &= process - 1)
        count += 1;
    return count;
}
