// The command line on Windows, read in UTF-16 and turned into UTF-8 once.
#include "platform/system/utf8_arguments.h"

#include <windows.h>

#include <cstring>

#include "names/names.h"

char** utf8Arguments(int& argc, char** argv) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return argv;
    // Kept for the rest of the run, as argv is: the programs hold on to their scene's path.
    char** utf8 = new char*[size_t(count) + 1];
    for (int k = 0; k < count; ++k) {
        std::string word = wideToUtf8(words[k]);
        utf8[k] = new char[word.size() + 1];
        std::memcpy(utf8[k], word.c_str(), word.size() + 1);
    }
    utf8[count] = nullptr;
    LocalFree(words);
    argc = count;
    return utf8;
}
