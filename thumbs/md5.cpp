// MD5 as RFC 1321 defines it: 64-byte blocks, four rounds of sixteen steps.
#include "thumbs/md5.h"

#include <cstdint>
#include <cstdio>

namespace {

// Hashes a byte string held in memory and returns the digest as text. md5Hex pads a copy of the
// message to whole 64-byte blocks and passes them in order to digestBlock, which folds each one
// into four running 32-bit words. Those words are all that one block hands to the next, so the
// blocks cannot be reordered. SHIFTS and SINES are both indexed by the step number, 0 to 63.
constexpr uint32_t SHIFTS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(k + 1)) * 2^32), as the RFC tabulates it.
constexpr uint32_t SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// count must lie between 1 and 31, as all of SHIFTS does: 0 would shift right by 32, which is
// undefined for a 32-bit value.
uint32_t rotateLeft(uint32_t value, uint32_t count) {
    return (value << count) | (value >> (32 - count));
}

void digestBlock(const unsigned char* block, uint32_t state[4]) {
    uint32_t words[16];
    // Built by shifts, so the host's byte order does not matter: bytes 01 02 03 04 give
    // 0x04030201.
    for (int k = 0; k < 16; ++k)
        words[k] = uint32_t(block[4 * k]) | uint32_t(block[4 * k + 1]) << 8 |
                   uint32_t(block[4 * k + 2]) << 16 | uint32_t(block[4 * k + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t k = 0; k < 64; ++k) {
        uint32_t mixed, word;
        if (k < 16) {
            mixed = (b & c) | (~b & d), word = k;
        } else if (k < 32) {
            // Each round reads all sixteen words once in its own order; this one begins 1, 6, 11,
            // 0, since step 16 gives 81 % 16 = 1.
            mixed = (d & b) | (~d & c), word = (5 * k + 1) % 16;
        } else if (k < 48) {
            mixed = b ^ c ^ d, word = (3 * k + 5) % 16;
        } else {
            mixed = c ^ (b | ~d), word = (7 * k) % 16;
        }
        uint32_t next = d;
        d = c;
        c = b;
        // The sum needs the old a, so a is replaced only afterwards; additions wrap at 2^32, as
        // MD5 requires.
        b = b + rotateLeft(a + mixed + SINES[k] + words[word], SHIFTS[k]);
        a = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}

} // namespace

std::string md5Hex(const std::string& bytes) {
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    // The message, a 1 bit, zeros to 56 bytes past a block's start, then its length in bits.
    std::string padded = bytes;
    padded += char(0x80);
    // A 55-byte message fits one block; one of 56 bytes is padded to 120 and takes two.
    while (padded.size() % 64 != 56)
        padded += char(0);
    uint64_t bits = uint64_t(bytes.size()) * 8;
    for (int k = 0; k < 8; ++k)
        padded += char((bits >> (8 * k)) & 0xFF);
    for (size_t at = 0; at < padded.size(); at += 64)
        digestBlock(reinterpret_cast<const unsigned char*>(padded.data()) + at, state);
    std::string hex;
    for (uint32_t word : state)
        for (int k = 0; k < 4; ++k) {
            char digits[3];
            // Low byte first: the word 0x67452301 prints as 01234567.
            std::snprintf(digits, sizeof digits, "%02x", unsigned((word >> (8 * k)) & 0xFF));
            hex += digits;
        }
    return hex;
}
