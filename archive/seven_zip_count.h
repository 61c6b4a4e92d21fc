// A 7z's own count of its entries and its header's sizes, read before the library reads it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int64_t SEVEN_ZIP_COUNT_UNKNOWN = -1;
// A header that counts more packed streams, folders or files than any within the entry limit.
constexpr int64_t SEVEN_ZIP_COUNT_PAST = INT64_MAX;

// What a 7z's header says of itself, read before the library reads it.
struct SevenZipHeader {
    int64_t files;     // the files' count, SEVEN_ZIP_COUNT_PAST or SEVEN_ZIP_COUNT_UNKNOWN
    bool runsPastEnd;  // the header is said to be longer than what follows it
    uint64_t unpacked; // a packed header's size once unpacked, as it says; 0 for a plain one
};

SevenZipHeader sevenZipHeader(const unsigned char* bytes, size_t size);
// Called by the archive reader before it opens a 7z with the library, which sets aside room
// for every entry the header claims, and for any list in it as long as the header says it is,
// before it finds the bytes short. files is the number of files the header gives,
// SEVEN_ZIP_COUNT_PAST when it (or a packed header's own description) counts more streams,
// folders or files than a header within the entry limit does, or SEVEN_ZIP_COUNT_UNKNOWN when
// the bytes are no 7z or its header cannot be followed (the library then says what is
// damaged).
