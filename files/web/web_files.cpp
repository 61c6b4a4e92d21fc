// The web page's files: a scene given by address is fetched into the page's memory, its
// pictures side by side, its tracks after the first frame, its names matched as a folder's.
#include <emscripten.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/far_names.h"
#include "files/guard/folder_guard.h"
#include "files/posix/folder_files.h"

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

// The page's fetches of this scene (sceneFetch): each address once, a promise of the body or
// of null when the server has none; the page starts some before the program runs.
EM_JS(void, startFetch, (const char* href), {
    Module["sceneFetch"](UTF8ToString(href));
});

// A fetched body in a buffer from malloc, its size in *size; null when the server has no such
// file. The body is handed over once (the page lets go of it): asked again, null.
// Bodies already here resume the program at once, in the same task: a start-up that reads
// many of them would hold the page for one long task. After some milliseconds of work the
// page gets a turn (input, paint) before the program goes on.
EM_ASYNC_JS(void*, fetchFromScene, (const char* href, int* size), {
    var asked = performance.now();
    var body = await Module["sceneFetch"](UTF8ToString(href), true);
    var now = performance.now();
    if (now - asked > 1) Module["turnStart"] = now; // a real wait: a new task began
    if (now - (Module["turnStart"] || 0) > 8) {
        await new Promise(done => {
            var channel = new MessageChannel();
            channel.port1.onmessage = done;
            channel.port2.postMessage(0);
        });
        Module["turnStart"] = performance.now();
    }
    if (!body) return 0;
    var buffer = _malloc(Math.max(body.length, 1));
    HEAPU8.set(body, buffer);
    HEAP32[size >> 2] = body.length;
    return buffer;
});

// Whether the server has the address, asked without its body.
EM_ASYNC_JS(int, onServer, (const char* href), {
    try {
        var r = await fetch(UTF8ToString(href), {method: "HEAD", credentials: "same-origin",
                                                 redirect: "error"});
        return r.ok ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The folder's names as the page learnt them (lines of paths below the scene's folder), in a
// buffer from malloc; null when neither a listing file nor the server's listing gave any.
EM_ASYNC_JS(char*, takeListing, (), {
    var names = await (Module["sceneListing"] || null);
    return names ? stringToNewUTF8(names.join("\n")) : 0;
});

// Files present by name only, whose body is fetched when opened: path to address.
EM_JS(void, markLater, (const char* path, const char* href), {
    (Module["sceneLater"] || (Module["sceneLater"] = new Map()))
        .set(UTF8ToString(path), UTF8ToString(href));
});
EM_JS(char*, laterAddress, (const char* path), {
    var later = Module["sceneLater"];
    var href = later && later.get(UTF8ToString(path));
    return href ? stringToNewUTF8(href) : 0;
});
EM_JS(void, forgetLater, (const char* path), {
    Module["sceneLater"].delete(UTF8ToString(path));
});

// Names the scene will read whole while loading (its pictures).
EM_JS(void, markWanted, (const char* path), {
    (Module["sceneWanted"] || (Module["sceneWanted"] = new Set())).add(UTF8ToString(path));
});
EM_JS(int, isWanted, (const char* path), {
    var wanted = Module["sceneWanted"];
    return wanted && wanted.has(UTF8ToString(path)) ? 1 : 0;
});

// Files the start-up opened but left waiting (its tracks): they come once the first frame is
// shown. Other names of the folder are fetched only if they are ever opened: a folder may
// hold thousands of files that the scene never names.
EM_JS(void, markSoon, (const char* path), {
    (Module["sceneSoon"] || (Module["sceneSoon"] = new Set())).add(UTF8ToString(path));
});
EM_JS(void, fetchSoonAfterFrame, (), {
    setTimeout(() => {
        var later = Module["sceneLater"] || new Map();
        for (var path of Module["sceneSoon"] || []) {
            var href = later.get(path);
            if (href) Module["sceneFetch"](href);
        }
    }, 250);
});
// clang-format on

bool expectations; // the scene has named its pictures: other files wait unless needed
bool loaded;       // the start-up has opened everything
bool listingTaken;
std::string root; // the working directory at the first call: the scene folder's own place

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string workingDirectory() {
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) : std::string("/");
}

// The page's folder here, as the scene's address names it. A collection's chooser goes into
// each scene's folder below it to draw its picture, and the names of that scene are found
// there, at addresses below the collection's.
const std::string& rootFolder() {
    if (root.empty()) root = workingDirectory();
    return root;
}

// A name as one place, whatever the working directory: the key of what the page keeps of it.
std::string placeOf(const std::string& name) {
    std::filesystem::path place(name);
    if (place.is_relative()) place = std::filesystem::path(workingDirectory()) / place;
    return place.lexically_normal().string();
}

// The working directory below the root, "" or ending in "/".
std::string belowRoot() {
    std::string here = workingDirectory(), top = rootFolder();
    if (here.size() <= top.size() || here.compare(0, top.size(), top) != 0) return {};
    return here.substr(top.size() + 1) + "/";
}

// The name's address below the scene's folder, or "" when it would leave it (or there is
// no folder).
std::string addressInScene(const std::string& name) {
    char* folder = sceneFolder();
    if (!folder) return {};
    char* resolved = resolvedInScene(addressOfName(belowRoot() + name).c_str());
    std::string address = addressInFolder(folder, resolved) ? resolved : "";
    std::free(resolved);
    std::free(folder);
    return address;
}

void makeFolders(const std::string& name) {
    for (size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
        mkdir(name.substr(0, slash).c_str(), 0755);
}

// Writes the body where the opening will look, making the folders on the way.
void store(const std::string& name, const void* body, int size) {
    makeFolders(name);
    if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fwrite(body, 1, size_t(size), file);
        std::fclose(file);
    }
}

// An empty file under the name, for a file known to be on the server: the folder's lookup
// finds it by its name, and its body comes when it is opened.
void storeLater(const std::string& name, const std::string& address) {
    store(name, "", 0);
    markLater(placeOf(name).c_str(), address.c_str());
}

void fetchInto(const std::string& name, const std::string& address) {
    int size = 0;
    void* body = fetchFromScene(address.c_str(), &size);
    if (!body) return;
    store(name, body, size);
    std::free(body);
}

// Whether a file that is here by name only is fetched when opened: always, except the files
// that the scene did not name ahead (its tracks) while it loads; those only need to exist.
bool fetchedWhenOpened(const std::string& path) {
    return !expectations || loaded || isWanted(placeOf(path).c_str());
}

// The names of the page's listing, each as an empty file waiting for its body, so that the
// folder's own lookup matches names as it does in a folder ("\", letter case).
void takeListingOnce() {
    if (listingTaken) return;
    listingTaken = true;
    rootFolder();
    char* names = takeListing();
    if (!names) return;
    std::string all = names;
    std::free(names);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string name = all.substr(start, end - start);
        start = end + 1;
        std::string address = nameStaysInFolder(name) ? addressInScene(name) : "";
        if (!address.empty() && !exists(name)) storeLater(name, address);
    }
}

// A name not here and not listed: fetched as written, as a file the scene needs now, or
// asked about without its body for one that may wait. Whether it is here now.
bool bringAsWritten(void*, const std::string& name) {
    if (!nameStaysInFolder(name)) return false;
    std::string address = addressInScene(name);
    if (address.empty()) return false;
    if (fetchedWhenOpened(name)) {
        fetchInto(name, address);
    } else if (onServer(address.c_str())) {
        storeLater(name, address);
    }
    return exists(name);
}

// The name as the scene file holds it first, then its UTF-8 form: a scene written on Windows
// may be served under the UTF-8 form of its names, as a modern tool unpacks them.
std::string lookUpFetched(void*, const char* composedName) {
    takeListingOnce();
    std::string translated = withSlashes(composedName);
    std::string path = lookUpInFolder(nullptr, translated.c_str());
    if (translated.empty() || exists(path)) return path;
    firstForm(translated, bringAsWritten, nullptr);
    return lookUpInFolder(nullptr, translated.c_str());
}

// Starts fetching a file the scene will read while loading, unless it is here already. False
// when nothing here or listed goes by the name: it is then asked for as written.
bool expectOne(void*, const std::string& name) {
    if (!nameStaysInFolder(name)) return true;
    std::string path = lookUpInFolder(nullptr, name.c_str());
    if (char* later = laterAddress(placeOf(path).c_str())) {
        markWanted(placeOf(path).c_str());
        startFetch(later);
        std::free(later);
        return true;
    }
    if (exists(path)) return true;
    std::string address = addressInScene(name);
    markWanted(placeOf(name).c_str());
    if (!address.empty()) startFetch(address.c_str());
    return false;
}

void expectFetched(void*, const char* composedName) {
    takeListingOnce();
    expectations = true;
    std::string translated = withSlashes(composedName);
    if (translated.empty()) return;
    // Without a listing the server may hold either form of a Windows scene's names (see
    // lookUpFetched): both are asked for at once, so that neither waits on the other.
    firstForm(translated, expectOne, nullptr);
}

SceneFile openFetched(void*, const char* path) {
    std::string place = placeOf(path);
    char* later = laterAddress(place.c_str());
    if (later && fetchedWhenOpened(path)) {
        forgetLater(place.c_str());
        fetchInto(path, later);
    } else if (later) {
        markSoon(place.c_str());
    }
    std::free(later);
    return POSIX_FOLDER.open(POSIX_FOLDER.context, path);
}

void forgetFetched(void*) {
    loaded = true;
    fetchSoonAfterFrame();
    forgetFolderContents(nullptr);
}

const SceneFiles WEB_PAGE = {lookUpFetched,        POSIX_FOLDER.list,  openFetched,
                             POSIX_FOLDER.read,    POSIX_FOLDER.close, forgetFetched,
                             folderContentsListed, expectFetched};

} // namespace

const SceneFiles& buildSceneFiles() {
    return WEB_PAGE;
}

void takeListedNames() {
    takeListingOnce();
}

bool knownByNameOnly(const char* path, bool& archiveName) {
    char* later = laterAddress(placeOf(path).c_str());
    bool known = later != nullptr;
    std::free(later);
    std::string name = std::filesystem::path(path).extension().string();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    archiveName = name == ".zip" || name == ".lzh" || name == ".lha";
    return known;
}
