// Little-endian numbers from picture bytes, for the headers and the pixels alike.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// One copy serves every width, as the file's byte order is the machine's.
static_assert(std::endian::native == std::endian::little, "the reader assumes little-endian");

inline uint32_t littleEndian(const unsigned char* p, int32_t bytes) {
    uint32_t v = 0;
    std::memcpy(&v, p, size_t(bytes)); // 1 to 4 bytes
    return v;
}
