// The stream for the fatal report: standard error, or a file when the program has none.
#include "platform/system/error_output.h"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr wchar_t REPORT[] = L"dolvan-error.txt";

// The report written outside the working directory, to be announced; empty when none was.
std::wstring announced;

// How each of our reports begins, as the C library's text mode writes it: a file that begins
// otherwise is someone else's.
bool ourReport(HANDLE file) {
    static const char* const starts[] = {"\r\nAborting due to runtime error ", "dolvan: "};
    char head[40] = {};
    DWORD got = 0;
    if (!ReadFile(file, head, sizeof head - 1, &got, nullptr)) return false;
    for (const char* start : starts)
        if (std::strncmp(head, start, std::strlen(start)) == 0) return true;
    return false;
}

// An existing entry of the report's name, opened for writing over only when it is a plain
// file of one name holding a report of ours. The entry itself is opened, never a link's
// target, and a folder cannot be opened this way at all.
HANDLE openOurOwn(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    constexpr DWORD NOT_PLAIN =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
    if (GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & NOT_PLAIN) == 0 &&
        info.nNumberOfLinks == 1 && ourReport(file) &&
        SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file))
        return file;
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
}

// The report file at path as a stream, made anew (CREATE_NEW fails on any entry of that
// name, a dangling link included) or over an earlier report of ours; null when neither.
std::FILE* openReport(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
        file = openOurOwn(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_TEXT);
    if (descriptor < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(descriptor, "w");
    if (!stream) _close(descriptor);
    return stream;
}

// dolvan\dolvan-error.txt in the user's local application data folder, where a user of
// Windows finds a program's files, the folder made when it is missing.
std::FILE* openElsewhere() {
    wchar_t local[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, local) !=
        S_OK)
        return nullptr;
    std::wstring folder = std::wstring(local) + L"\\dolvan";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + L"\\" + REPORT;
    std::FILE* stream = openReport(path);
    if (stream) announced = path;
    return stream;
}

} // namespace

std::FILE* errorOutput() {
    // Started from Explorer a window program has no standard handles at all; from a console
    // or under a test runner they are the console or the pipes, and are used.
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return stderr;
    static std::FILE* file = nullptr;
    if (!file) file = openReport(REPORT);
    if (!file) file = openElsewhere();
    return file ? file : stderr;
}

bool errorOutputUnseen() {
    return false;
}

void errorOutputEnds() {
    if (announced.empty()) return;
    std::wstring text = L"dolvan stopped. Its report could not be written in the scene's "
                        L"folder and is in:\r\n\r\n" +
                        announced;
    std::wstring title = L"dolvan stopped - report in " + announced;
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
