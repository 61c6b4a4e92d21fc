// What the web page may ask its server for: pure decisions, built and tested everywhere.
#include "files/guard/folder_guard.h"

bool nameStaysInFolder(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Percent-encoded, a name is always a path below the folder (never a scheme, a query or a
// fragment) and bytes of any encoding reach the server as they are.
std::string addressOfName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string address;
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            address += char(c);
        } else {
            address += '%';
            address += hex[c >> 4];
            address += hex[c & 15];
        }
    }
    return address;
}

namespace {

// Scheme, host and port: everything before the path.
std::string originOf(const std::string& address) {
    size_t scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    return address.substr(0, address.find('/', scheme + 3));
}

} // namespace

bool addressInFolder(const std::string& folder, const std::string& address) {
    std::string origin = originOf(folder);
    return !origin.empty() && originOf(address) == origin &&
           address.compare(0, folder.size(), folder) == 0;
}
