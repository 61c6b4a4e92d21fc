// The entry count of a 7z's header: the signature header points at the header, whose
// stream descriptions are walked through to the files' count. A packed header (the usual
// kind) is first unpacked, as far as a bounded prefix, by the library's own LZMA decoder.
// Every step is bounded by the bytes at hand, so a crafted header costs little more than its
// own size.
#include "archive/seven_zip_count.h"

#include <archive.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The property marks of a 7z header that the walk passes.
enum : uint8_t {
    END = 0x00,
    HEADER = 0x01,
    ARCHIVE_PROPERTIES = 0x02,
    ADDITIONAL_STREAMS = 0x03,
    MAIN_STREAMS = 0x04,
    FILES_INFO = 0x05,
    PACK_INFO = 0x06,
    UNPACK_INFO = 0x07,
    SUBSTREAMS_INFO = 0x08,
    SIZE = 0x09,
    CRC = 0x0A,
    FOLDER = 0x0B,
    CODERS_UNPACK_SIZE = 0x0C,
    NUM_UNPACK_STREAM = 0x0D,
    ENCODED_HEADER = 0x17,
};

// How much of a packed header is unpacked to find the count: a header of 65536 files puts
// well under a megabyte of stream sizes and CRCs before it.
constexpr size_t UNPACKED_PREFIX = 4 << 20;

// The library sets aside room for every packed stream, folder and file a header counts
// before it reads them. A header within the entry limit (65536 files) counts no more than four
// packed streams to a file (a BCJ2 folder packs four); a count past this is a claim of more
// entries than the limit, and the walk ends on it.
constexpr uint64_t MOST_ITEMS = 1u << 18;

struct Walk {
    const unsigned char* at;
    const unsigned char* end;
    bool failed;
    bool pastTheLimit; // a count past MOST_ITEMS ended the walk
};

uint8_t byte(Walk& w) {
    if (w.at >= w.end) {
        w.failed = true;
        return 0;
    }
    return *w.at++;
}

// 7z's numbers: the first byte's leading one bits say how many bytes follow.
uint64_t number(Walk& w) {
    uint8_t first = byte(w);
    uint64_t value = 0;
    uint8_t mask = 0x80;
    for (int32_t k = 0; k < 8; ++k, mask >>= 1) {
        if ((first & mask) == 0) return value | (uint64_t(first & (mask - 1)) << (8 * k));
        value |= uint64_t(byte(w)) << (8 * k);
    }
    return value;
}

// A count to loop over, refused beyond what a real header holds.
uint64_t count(Walk& w) {
    uint64_t n = number(w);
    if (n > MOST_ITEMS && !w.failed) w.failed = w.pastTheLimit = true;
    return w.failed ? 0 : n;
}

void skip(Walk& w, uint64_t bytes) {
    if (bytes > uint64_t(w.end - w.at)) {
        w.failed = true;
        w.at = w.end;
        return;
    }
    w.at += bytes;
}

// A list of n CRCs, each present or not; which are present goes to defined when asked.
void digests(Walk& w, uint64_t n, std::vector<bool>* defined = nullptr) {
    bool all = byte(w) != 0;
    uint64_t present = 0;
    uint8_t bits = 0;
    for (uint64_t k = 0; k < n && !w.failed; ++k) {
        if (!all && k % 8 == 0) bits = byte(w);
        bool here = all || ((bits >> (7 - k % 8)) & 1);
        present += here;
        if (defined) defined->push_back(here);
    }
    skip(w, present * 4);
}

void packInfo(Walk& w) {
    number(w); // where the packed streams begin
    uint64_t streams = count(w);
    for (uint8_t mark = byte(w); mark != END && !w.failed; mark = byte(w)) {
        if (mark == SIZE)
            for (uint64_t k = 0; k < streams && !w.failed; ++k)
                number(w);
        else if (mark == CRC)
            digests(w, streams);
        else
            w.failed = true;
    }
}

// One folder's coders; gives how many streams come out of it.
uint64_t folder(Walk& w) {
    uint64_t coders = count(w), ins = 0, outs = 0;
    for (uint64_t c = 0; c < coders && !w.failed; ++c) {
        uint8_t flags = byte(w);
        skip(w, flags & 0x0F); // the method's id
        bool complex = flags & 0x10;
        ins += complex ? count(w) : 1;
        outs += complex ? count(w) : 1;
        if (flags & 0x20) skip(w, number(w)); // the method's properties
    }
    if (outs == 0 || w.failed) {
        w.failed = true;
        return 0;
    }
    uint64_t pairs = outs - 1;
    for (uint64_t k = 0; k < pairs * 2 && !w.failed; ++k)
        number(w);
    if (ins < pairs) w.failed = true;
    uint64_t packed = w.failed ? 0 : ins - pairs;
    if (packed > 1)
        for (uint64_t k = 0; k < packed && !w.failed; ++k)
            number(w);
    return outs;
}

// The folders of the packed streams, and which of them carry their own CRC: the CRCs of the
// files in them depend on it.
struct Folders {
    uint64_t count;
    std::vector<bool> crc;
};

void unpackInfo(Walk& w, Folders& folders) {
    if (byte(w) != FOLDER) w.failed = true;
    folders.count = count(w);
    if (byte(w) != 0) w.failed = true; // folders kept elsewhere: not followed
    uint64_t outs = 0;
    for (uint64_t f = 0; f < folders.count && !w.failed; ++f)
        outs += folder(w);
    if (byte(w) != CODERS_UNPACK_SIZE) w.failed = true;
    for (uint64_t k = 0; k < outs && !w.failed; ++k)
        number(w);
    folders.crc.assign(size_t(folders.count), false);
    for (uint8_t mark = byte(w); mark != END && !w.failed; mark = byte(w)) {
        if (mark != CRC) {
            w.failed = true;
            break;
        }
        folders.crc.clear();
        digests(w, folders.count, &folders.crc);
    }
}

void substreamsInfo(Walk& w, const Folders& folders) {
    std::vector<uint64_t> streams(size_t(folders.count), 1);
    uint8_t mark = byte(w);
    if (mark == NUM_UNPACK_STREAM) {
        for (uint64_t& n : streams)
            n = count(w);
        mark = byte(w);
    }
    if (mark == SIZE) {
        for (uint64_t n : streams)
            for (uint64_t k = 1; k < n && !w.failed; ++k)
                number(w);
        mark = byte(w);
    }
    // A folder of one file whose folder carries a CRC gives that file its CRC.
    uint64_t unknown = 0;
    for (size_t f = 0; f < streams.size(); ++f)
        unknown += streams[f] == 1 && folders.crc[f] ? 0 : streams[f];
    for (; mark != END && !w.failed; mark = byte(w)) {
        if (mark == CRC)
            digests(w, unknown);
        else
            w.failed = true;
    }
}

void streamsInfo(Walk& w) {
    Folders folders{0, {}};
    for (uint8_t mark = byte(w); mark != END && !w.failed; mark = byte(w)) {
        if (mark == PACK_INFO)
            packInfo(w);
        else if (mark == UNPACK_INFO)
            unpackInfo(w, folders);
        else if (mark == SUBSTREAMS_INFO)
            substreamsInfo(w, folders);
        else
            w.failed = true;
    }
}

// Where a packed header lies and how it was packed, as its stream description gives it: one
// packed stream through one LZMA coder.
struct PackedHeader {
    uint64_t position; // after the signature header
    uint64_t size;
    uint64_t unpacked;
    unsigned char properties[5];
};

bool packedHeader(Walk& w, PackedHeader& h) {
    static const unsigned char LZMA[] = {0x03, 0x01, 0x01};
    if (byte(w) != PACK_INFO) return false;
    h.position = number(w);
    if (count(w) != 1 || byte(w) != SIZE) return false;
    h.size = number(w);
    for (uint8_t mark = byte(w); mark != END && !w.failed; mark = byte(w))
        if (mark == CRC)
            digests(w, 1);
        else
            return false;
    if (byte(w) != UNPACK_INFO || byte(w) != FOLDER || count(w) != 1 || byte(w) != 0) return false;
    if (count(w) != 1 || byte(w) != (0x20 | sizeof LZMA)) return false; // one coder, LZMA
    if (w.end - w.at < 3 || std::memcmp(w.at, LZMA, sizeof LZMA) != 0) return false;
    skip(w, sizeof LZMA);
    if (number(w) != sizeof h.properties || w.end - w.at < 5) return false;
    std::memcpy(h.properties, w.at, sizeof h.properties);
    skip(w, sizeof h.properties);
    if (byte(w) != CODERS_UNPACK_SIZE) return false;
    h.unpacked = number(w);
    return !w.failed;
}

// The first bytes of a packed header, unpacked by the library's LZMA decoder (as a stream of
// the .lzma kind: the coder's properties with a dictionary no larger than the prefix needs,
// the size left unsaid); empty where the library has no decoder of its own.
std::string unpackedPrefix(const unsigned char* packed, size_t size, const PackedHeader& h) {
    size_t want = size_t(std::min<uint64_t>(h.unpacked, UNPACKED_PREFIX));
    std::string alone(reinterpret_cast<const char*>(h.properties), 1);
    // A distance reaches no further back than the bytes unpacked: a dictionary of the prefix
    // serves, whatever the header claims.
    uint32_t dictionary = 4096;
    while (dictionary < want)
        dictionary *= 2;
    for (int32_t k = 0; k < 4; ++k)
        alone += char(dictionary >> (8 * k));
    alone += std::string(8, '\xFF');
    alone.append(reinterpret_cast<const char*>(packed), std::min(size, want + 65536));
    archive* a = archive_read_new();
    std::string out;
    // Only the library's own decoder: without it the filter would run a program.
    if (a && archive_read_support_filter_lzma(a) == ARCHIVE_OK &&
        archive_read_support_format_raw(a) == ARCHIVE_OK &&
        archive_read_open_memory(a, alone.data(), alone.size()) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        if (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            out.resize(want);
            size_t got = 0;
            for (la_ssize_t n = 1; got < want && n > 0; got += size_t(std::max<la_ssize_t>(n, 0)))
                n = archive_read_data(a, out.data() + got, want - got);
            out.resize(got);
        }
    }
    archive_read_free(a);
    return out;
}

// The walk from a plain header's first property to the files' count.
int64_t countFiles(Walk& w) {
    uint8_t mark = byte(w);
    if (mark == ARCHIVE_PROPERTIES) {
        for (uint8_t type = byte(w); type != END && !w.failed; type = byte(w))
            skip(w, number(w));
        mark = byte(w);
    }
    if (mark == ADDITIONAL_STREAMS) {
        streamsInfo(w);
        mark = byte(w);
    }
    if (mark == MAIN_STREAMS) {
        streamsInfo(w);
        mark = byte(w);
    }
    if (w.pastTheLimit) return SEVEN_ZIP_COUNT_PAST;
    if (w.failed || mark != FILES_INFO) return SEVEN_ZIP_COUNT_UNKNOWN;
    uint64_t files = number(w);
    if (w.failed) return SEVEN_ZIP_COUNT_UNKNOWN;
    return files > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(files);
}

uint64_t littleEndian(const unsigned char* p, int32_t bytes) {
    uint64_t value = 0;
    for (int32_t k = bytes - 1; k >= 0; --k)
        value = value << 8 | p[k];
    return value;
}

} // namespace

SevenZipHeader sevenZipHeader(const unsigned char* bytes, size_t size) {
    static const unsigned char SIGNATURE[] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
    constexpr size_t SIGNATURE_HEADER = 32;
    SevenZipHeader found{SEVEN_ZIP_COUNT_UNKNOWN, false, 0};
    if (size < SIGNATURE_HEADER || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0)
        return found;
    uint64_t offset = littleEndian(bytes + 12, 8), length = littleEndian(bytes + 20, 8);
    uint64_t room = size - SIGNATURE_HEADER;
    if (offset > room) return found;
    // The library reads a header that runs past the archive's end as far as the bytes go, and
    // sets aside room for what it counts before it finds them short: so far it is walked.
    found.runsPastEnd = length > room - offset;
    length = std::min(length, room - offset);
    const unsigned char* header = bytes + SIGNATURE_HEADER + offset;
    Walk w{header, header + length, false, false};
    uint8_t kind = byte(w);
    std::string unpacked;
    if (kind == ENCODED_HEADER) {
        PackedHeader h{};
        if (!packedHeader(w, h) || h.position > room) {
            if (w.pastTheLimit) found.files = SEVEN_ZIP_COUNT_PAST;
            return found;
        }
        found.unpacked = h.unpacked;
        h.size = std::min(h.size, room - h.position);
        unpacked = unpackedPrefix(bytes + SIGNATURE_HEADER + h.position, size_t(h.size), h);
        auto* at = reinterpret_cast<const unsigned char*>(unpacked.data());
        w = Walk{at, at + unpacked.size(), false, false};
        kind = byte(w);
    }
    if (kind == HEADER) found.files = countFiles(w); // else damaged, or packed otherwise
    return found;
}
