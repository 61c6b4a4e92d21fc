// A 7z's own count of its entries, read from its header before the library reads it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int64_t SEVEN_ZIP_COUNT_UNKNOWN = -1;

int64_t sevenZipEntryCount(const unsigned char* bytes, size_t size);
// Called by the archive reader before it opens a 7z with the library, which sets aside room
// for every entry the header claims: the number of files the header gives, or
// SEVEN_ZIP_COUNT_UNKNOWN when the bytes are no 7z, its header is packed (the library
// unpacks it) or cannot be followed (the library then says what is damaged).
