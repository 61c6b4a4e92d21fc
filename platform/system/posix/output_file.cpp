// An output file on POSIX: the path's bytes are the name.
#include "platform/system/output_file.h"

std::FILE* openOutputFile(const char* path) {
    return std::fopen(path, "wb");
}

std::FILE* openInputFile(const char* path) {
    return std::fopen(path, "rb");
}
