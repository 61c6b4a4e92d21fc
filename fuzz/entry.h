// The libFuzzer entry shared by the targets: a failure that a check names becomes a crash.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define DOLVAN_FUZZ_ENTRY(check)                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                      \
        if (const char* failure = check(data, size)) {                                             \
            std::fprintf(stderr, #check ": %s\n", failure);                                        \
            std::abort();                                                                          \
        }                                                                                          \
        return 0;                                                                                  \
    }
