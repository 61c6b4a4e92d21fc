// An output file on Windows, opened through the wide call.
#include "platform/system/output_file.h"

#include "platform/system/windows/wide_text.h"

std::FILE* openOutputFile(const char* path) {
    return _wfopen(wideFromUtf8(path).c_str(), L"wb");
}

std::FILE* openInputFile(const char* path) {
    return _wfopen(wideFromUtf8(path).c_str(), L"rb");
}
