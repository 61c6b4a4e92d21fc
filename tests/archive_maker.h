// Archives made in memory for tests and benchmarks, with libarchive's writer, and the faults
// that no writer makes put in by hand.
#pragma once
#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace archivemaker {

struct Entry {
    std::string name;
    std::string bytes;
    int type;            // AE_IFREG, AE_IFDIR, AE_IFLNK, AE_IFIFO, ...
    std::string link;    // a symbolic link's target
    bool hardlink;       // the entry is a hard link to link
    int64_t claimedSize; // a size in the header other than the bytes', or -1
    Entry(std::string name, std::string bytes, int type = AE_IFREG, std::string link = "",
          bool hardlink = false, int64_t claimedSize = -1)
        : name(std::move(name)), bytes(std::move(bytes)), type(type), link(std::move(link)),
          hardlink(hardlink), claimedSize(claimedSize) {}
};

inline la_ssize_t append(archive*, void* owner, const void* data, size_t size) {
    static_cast<std::string*>(owner)->append(static_cast<const char*>(data), size);
    return la_ssize_t(size);
}

// format is libarchive's name ("zip", "pax", "7zip"); filter "gzip" or none; options like
// "zip:compression=store"; a passphrase encrypts.
inline std::string make(const std::vector<Entry>& entries, const char* format = "zip",
                        const char* options = nullptr, const char* filter = nullptr,
                        const char* passphrase = nullptr) {
    std::string out;
    archive* a = archive_write_new();
    archive_write_set_format_by_name(a, format);
    if (filter) archive_write_add_filter_by_name(a, filter);
    if (options) archive_write_set_options(a, options);
    if (passphrase) archive_write_set_passphrase(a, passphrase);
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &out, nullptr, append, nullptr);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_filetype(entry, unsigned(e.type));
        archive_entry_set_perm(entry, 0644);
        if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.link.c_str());
        if (e.hardlink) archive_entry_set_hardlink(entry, e.link.c_str());
        int64_t size = e.claimedSize >= 0 ? e.claimedSize : int64_t(e.bytes.size());
        if (e.type == AE_IFREG) archive_entry_set_size(entry, size);
        archive_write_header(a, entry);
        if (!e.bytes.empty()) archive_write_data(a, e.bytes.data(), e.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

// Every compression method field of a zip (local and central headers) set to method.
inline std::string withZipMethod(std::string zip, uint16_t method) {
    for (size_t at = 0; at + 46 <= zip.size(); ++at) {
        bool local = zip.compare(at, 4, "PK\3\4") == 0;
        bool central = zip.compare(at, 4, "PK\1\2") == 0;
        if (!local && !central) continue;
        size_t field = at + (local ? 8 : 10);
        zip[field] = char(method & 0xFF);
        zip[field + 1] = char(method >> 8);
    }
    return zip;
}

// A zip's name placeholder (in every header) replaced by bytes of the same length, marked as
// UTF-8 when utf8 (general purpose flag 11), as the tools that write such names mark them.
inline std::string withZipName(std::string zip, const std::string& placeholder,
                               const std::string& bytes, bool utf8) {
    for (size_t at = 0; at + 46 <= zip.size(); ++at) {
        bool local = zip.compare(at, 4, "PK\3\4") == 0;
        bool central = zip.compare(at, 4, "PK\1\2") == 0;
        size_t name = at + (local ? 30 : 46);
        if ((!local && !central) || zip.compare(name, placeholder.size(), placeholder) != 0)
            continue;
        zip.replace(name, bytes.size(), bytes);
        if (utf8) zip[at + (local ? 7 : 9)] |= 0x08;
    }
    return zip;
}

// Files stored (lh0) in an lzh of header level 0, as the lha programs of Japanese Windows
// wrote them: each name is the bytes given, with "\\" between folders; no charset is marked.
inline std::string lzh(const std::vector<std::pair<std::string, std::string>>& files) {
    auto little = [](uint32_t value, int bytes) {
        std::string out;
        for (int k = 0; k < bytes; ++k)
            out += char((value >> (8 * k)) & 0xFF);
        return out;
    };
    std::string out;
    for (const auto& [name, bytes] : files) {
        uint32_t crc = 0; // CRC-16 of the bytes, as lzh headers carry it
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        std::string size = little(uint32_t(bytes.size()), 4);
        std::string header = "-lh0-" + size + size + little(0x5A000000, 4) + '\x20' + '\0' +
                             char(name.size()) + name + little(crc, 2);
        unsigned sum = 0;
        for (unsigned char c : header)
            sum += c;
        out += char(header.size());
        out += char(sum & 0xFF);
        out += header + bytes;
    }
    return out + '\0';
}

// A scene file that names one picture, pics/cel.bmp, and a track.
inline std::string sceneText() {
    std::string line;
    for (int s = 0; s < 10; ++s)
        line += s == 0 ? " 10  20 " : "999   0 ";
    return "pics\\\r\n" + line + "  1   0 cel\r\nEND\r\nmusic\\\r\n1\r\n0\r\n0\r\n";
}

} // namespace archivemaker
