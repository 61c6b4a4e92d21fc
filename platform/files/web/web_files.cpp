// The web page's files: a scene given by address is fetched file by file as the viewer opens it.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/posix/folder_files.h"
#include "platform/files/web/folder_guard.h"
#include "platform/names/names.h"

namespace {

// The page's scene folder and address resolved against it, in buffers from malloc; null
// when there is no scene folder.
// clang-format off
EM_JS(char*, sceneFolder, (), {
    var base = Module["sceneBase"];
    return base ? stringToNewUTF8(base) : 0;
});
EM_JS(char*, resolvedInScene, (const char* address), {
    return stringToNewUTF8(new URL(UTF8ToString(address), Module["sceneBase"]).href);
});

// Fetches a resolved address and gives the body in a buffer from malloc, its size in *size;
// null when the server has no such file or the request fails. Each address is asked for
// once: a missing file stays missing without asking the server again.
EM_ASYNC_JS(void*, fetchFromScene, (const char* href, int* size), {
    var url = UTF8ToString(href);
    var asked = Module["sceneAsked"] || (Module["sceneAsked"] = {});
    if (asked[url]) return 0;
    asked[url] = true;
    try {
        var response = await fetch(url, {credentials: "same-origin", redirect: "error"});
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

// The name's address below the scene's folder, or "" when it would leave it (or there is
// no folder).
std::string addressInScene(const std::string& name) {
    char* folder = sceneFolder();
    if (!folder) return {};
    char* resolved = resolvedInScene(addressOfName(name).c_str());
    std::string address = addressInFolder(folder, resolved) ? resolved : "";
    std::free(resolved);
    std::free(folder);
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

// In a web page showing a scene given by address, fetches the file from the scene's folder
// into the page's memory the first time; a file the server does not have stays absent, so
// the opening fails as a missing file. Files already here are left alone.
void prepareFile(const std::string& name) {
    struct stat info {};
    if (name.empty() || stat(name.c_str(), &info) == 0 || !nameStaysInFolder(name)) return;
    std::string address = addressInScene(name);
    if (address.empty()) return;
    int size = 0;
    void* body = fetchFromScene(address.c_str(), &size);
    if (!body) return;
    store(name, body, size);
    std::free(body);
}

// The name as the scene file holds it first; a scene written on Windows may be served
// under the UTF-8 form of its names, as a modern tool unpacks them.
std::string lookUpFetched(const char* composedName) {
    std::string translated = withSlashes(composedName);
    prepareFile(translated);
    std::string utf8;
    struct stat info {};
    if (sceneEncoding() != NAMES_UTF8 && stat(translated.c_str(), &info) != 0 &&
        nameToUtf8(translated, sceneEncoding(), utf8))
        prepareFile(utf8);
    return lookUpInFolder(translated.c_str());
}

const SceneFiles WEB_PAGE = {lookUpFetched,       POSIX_FOLDER.list,  POSIX_FOLDER.open,
                             POSIX_FOLDER.read,   POSIX_FOLDER.close, forgetFolderContents,
                             folderContentsListed};

} // namespace

const SceneFiles& buildSceneFiles() {
    return WEB_PAGE;
}
