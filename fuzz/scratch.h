// A private scratch folder for the checks that must hand bytes over as a file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzcheck {

// Made once per process, in memory when /dev/shm is there; removed at exit.
inline const std::string& scratchDir() {
    static std::string dir = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/dolvan-fuzz-XXXXXX"
                                                            : "/tmp/dolvan-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        static std::string made;
        made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return dir;
}

// Replaces the file's contents with the bytes; aborts when it cannot, as nothing could be
// checked then.
inline void writeScratchFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

} // namespace fuzzcheck
