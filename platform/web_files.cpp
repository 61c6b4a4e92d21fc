// The web page's files: a scene given by address is fetched file by file as the viewer opens it.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace {

// Fetches address (relative, percent-encoded) against the page's scene folder and gives the
// body in a buffer from malloc, its size in *size; null when there is no scene folder, the
// address leaves it, the server has no such file, or the request fails. Each address is asked
// for once: a missing file stays missing without asking the server again.
// clang-format off
EM_ASYNC_JS(void*, fetchFromScene, (const char* address, int* size), {
    var base = Module["sceneBase"];
    if (!base) return 0;
    var url = new URL(UTF8ToString(address), base);
    if (url.origin !== new URL(base).origin || !url.href.startsWith(base)) return 0;
    var asked = Module["sceneAsked"] || (Module["sceneAsked"] = {});
    if (asked[url.href]) return 0;
    asked[url.href] = true;
    try {
        var response = await fetch(url.href, {credentials: "same-origin", redirect: "error"});
        if (!response.ok) return 0;
        var body = new Uint8Array(await response.arrayBuffer());
        var buffer = _malloc(Math.max(body.length, 1));
        HEAPU8.set(body, buffer);
        HEAP32[size >> 2] = body.length;
        return buffer;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Only the scene's own folder is ever asked for: an absolute name, "//host" or a ".." part
// would reach other addresses, and such a name is a missing file here.
bool staysInFolder(const std::string& name) {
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

// Every byte but letters, digits, "-._~" and the separator is percent-encoded, so that a name
// is always a path below the folder (never a scheme, a query or a fragment) and bytes of any
// encoding reach the server as they are.
std::string addressOf(const std::string& name) {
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

// Writes the fetched body where the opening will look, making the folders on the way.
void store(const std::string& name, const void* body, int size) {
    for (size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
        mkdir(name.substr(0, slash).c_str(), 0755);
    if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fwrite(body, 1, size_t(size), file);
        std::fclose(file);
    }
}

} // namespace

void prepareFile(const char* translatedName) {
    std::string name = translatedName;
    struct stat info {};
    if (name.empty() || stat(name.c_str(), &info) == 0 || !staysInFolder(name)) return;
    int size = 0;
    void* body = fetchFromScene(addressOf(name).c_str(), &size);
    if (!body) return;
    store(name, body, size);
    std::free(body);
}
