// Scene names to paths in a POSIX folder: the separators of the scene's encoding, names as
// written or in UTF-8, and names found whatever their letter case.
#include "files/posix/folder_files.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Folder listings kept for the start-up, so that thousands of names in another case list
// each folder once and then resolve by a hash of their folded name. Bounded: at most
// MAX_FOLDERS folders, ENTRY_SLOTS / 2 entries and NAME_BYTES bytes of names (about 22 MB,
// allocated on first use, given back by forgetFolderListings); a folder beyond that is
// listed anew for each name looked up in it.
constexpr uint32_t MAX_FOLDERS = 1024;
constexpr uint32_t FOLDER_SLOTS = 2 * MAX_FOLDERS;
constexpr uint32_t ENTRY_SLOTS = 1u << 18;
constexpr uint32_t NAME_BYTES = 16u << 20;

struct Text {
    uint32_t start; // in Listings::names
    uint32_t length;
};

struct FolderSlot {
    uint64_t hash;
    Text path;
    uint32_t number; // from 1; 0 for an empty slot
};

struct EntrySlot {
    uint64_t hash; // of the folder's number and the folded key
    Text key;      // matchKey of the entry
    Text name;     // the entry that wins for this key: first in byte order
    uint32_t folder;
};

struct Listings {
    uint32_t folders;
    uint32_t entries;
    uint32_t used; // bytes of names
    bool full;     // something did not fit: no more folders are kept
    FolderSlot folderSlots[FOLDER_SLOTS];
    EntrySlot entrySlots[ENTRY_SLOTS];
    char names[NAME_BYTES];
};

Listings* listings;
int32_t listingCount;

uint64_t hashStep(uint64_t hash, unsigned char byte) {
    return (hash ^ byte) * 0x100000001B3ull; // FNV-1a
}

uint64_t bytesHash(uint64_t hash, const std::string& text) {
    for (char c : text)
        hash = hashStep(hash, static_cast<unsigned char>(c));
    return hash;
}

uint64_t folderHash(const std::string& path) {
    return bytesHash(0xCBF29CE484222325ull, path);
}

uint64_t entryHash(uint32_t folder, const std::string& key) {
    return bytesHash(0xCBF29CE484222325ull ^ (uint64_t(folder) * 0x9E3779B97F4A7C15ull), key);
}

const char* textOf(Text t) {
    return listings->names + t.start;
}

bool keepText(const char* text, size_t length, Text& kept) {
    if (length > NAME_BYTES - listings->used) return false;
    std::memcpy(listings->names + listings->used, text, length);
    kept = Text{listings->used, uint32_t(length)};
    listings->used += uint32_t(length);
    return true;
}

FolderSlot& folderSlot(const std::string& path) {
    uint64_t hash = folderHash(path);
    uint32_t k = uint32_t(hash) % FOLDER_SLOTS;
    for (;; k = (k + 1) % FOLDER_SLOTS) {
        FolderSlot& slot = listings->folderSlots[k];
        if (slot.number == 0) return slot;
        if (slot.hash == hash && slot.path.length == path.size() &&
            std::memcmp(textOf(slot.path), path.data(), path.size()) == 0)
            return slot;
    }
}

// The slot for a folded key in folder: its own or an empty one.
EntrySlot& entrySlot(uint32_t folder, const std::string& key) {
    uint64_t hash = entryHash(folder, key);
    uint32_t k = uint32_t(hash) % ENTRY_SLOTS;
    for (;; k = (k + 1) % ENTRY_SLOTS) {
        EntrySlot& slot = listings->entrySlots[k];
        if (slot.folder == 0) {
            slot.hash = hash;
            return slot;
        }
        if (slot.hash == hash && slot.folder == folder && slot.key.length == key.size() &&
            std::memcmp(textOf(slot.key), key.data(), key.size()) == 0)
            return slot;
    }
}

// Lists folder once into the kept listings; its number, or 0 when it cannot be listed or
// does not fit (then it is listed anew for every name).
uint32_t keptFolder(const std::string& folder) {
    if (!listings) listings = static_cast<Listings*>(std::calloc(1, sizeof(Listings)));
    if (!listings) return 0;
    FolderSlot& slot = folderSlot(folder);
    if (slot.number != 0) return slot.number;
    if (listings->full || listings->folders == MAX_FOLDERS) return 0;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return 0;
    listingCount += 1;
    uint32_t number = listings->folders + 1;
    bool fits = keepText(folder.data(), folder.size(), slot.path);
    while (fits) {
        const dirent* entry = readdir(listing);
        if (!entry) break;
        size_t length = std::strlen(entry->d_name);
        std::string key = matchKey(entry->d_name, true);
        EntrySlot& kept = entrySlot(number, key);
        if (kept.folder != 0) {
            // char_traits<char> orders by unsigned byte value, so this is byte order.
            std::string_view known(textOf(kept.name), kept.name.length);
            if (known.compare(entry->d_name) > 0) fits = keepText(entry->d_name, length, kept.name);
            continue;
        }
        fits = listings->entries < ENTRY_SLOTS / 2 && keepText(entry->d_name, length, kept.name) &&
               keepText(key.data(), key.size(), kept.key);
        if (fits) {
            kept.folder = number;
            listings->entries += 1;
        }
    }
    closedir(listing);
    // A folder kept in part would hide entries: its number is never given out, and what was
    // kept of it is never found.
    if (!fits) {
        listings->full = true;
        return 0;
    }
    slot.hash = folderHash(folder);
    slot.number = number;
    listings->folders = number;
    return number;
}

bool existsOnDisk(void*, const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The entry of folder that names component without regard to case: from the kept listing
// when the folder fits, else from a listing of its own. Empty when the folder cannot be
// listed or holds no such entry.
std::string matchOnDisk(void*, const std::string& folder, const std::string& component) {
    std::string key = matchKey(component, false);
    if (uint32_t number = keptFolder(folder)) {
        EntrySlot& slot = entrySlot(number, key);
        if (slot.folder == 0) return {};
        return std::string(textOf(slot.name), slot.name.length);
    }
    DIR* listing = opendir(folder.c_str());
    if (!listing) return {};
    listingCount += 1;
    std::string best;
    while (const dirent* entry = readdir(listing))
        keepFirstMatch(best, entry->d_name, component);
    closedir(listing);
    return best;
}

const NamePlace DISK = {existsOnDisk, matchOnDisk, nullptr};

} // namespace

void forgetFolderContents(void*) {
    std::free(listings);
    listings = nullptr;
}

int32_t folderContentsListed(void*) {
    return listingCount;
}

std::string lookUpInFolder(void*, const char* composedName) {
    return lookUpName(composedName, DISK);
}
