// The scene's files: the one way in for the scene file, its pictures and its tracks.
#pragma once
#include <cstdint>
#include <string>

// A file open for reading. error is 0 when it is open, else the errno of the failed opening,
// or FILE_NOT_REGULAR for a folder, a pipe or a device, which are never read.
struct SceneFiles;
struct SceneFile {
    int32_t error;
    int64_t size;
    intptr_t handle;   // the implementation's own: a descriptor, an entry
    uint64_t identity; // the same for two names of one file (0 where files have no number)
    // The implementation that opened it, which reads and closes it: another may be chosen
    // while it is open (a drop, a test), and its handle means nothing to that one.
    const SceneFiles* files = nullptr;
};

constexpr int32_t FILE_NOT_REGULAR = -1;

// Where a scene's files come from: the functions of one implementation, chosen at run time
// (the build's folder is the default). Each function is given the record's context first:
// the state of that implementation (an archive held in memory), owned by whoever made the
// record, so that two of a kind can be open side by side.
struct SceneFiles {
    // The path to open for a name as a scene file composes it (see lookUpSceneFile).
    std::string (*lookUp)(void* context, const char* composedName);
    // Calls each with every name in folder; false when the folder cannot be listed.
    bool (*list)(void* context, const char* folder, void (*each)(void* owner, const char* name),
                 void* owner);
    // Opens a looked-up path for reading; never waits, even for a pipe.
    SceneFile (*open)(void* context, const char* path);
    // Up to count bytes from offset into out; how many, 0 at the end or on an error.
    int32_t (*read)(void* context, SceneFile& file, int64_t offset, unsigned char* out,
                    int32_t count);
    void (*close)(void* context, SceneFile& file);
    // The start-up has opened everything: what the lookup kept may go.
    void (*forget)(void* context);
    // How many times a folder was listed for a lookup, since the start.
    int32_t (*listings)(void* context);
    // A name the scene will open soon, for files that come from far away (the web page's)
    // to get on their way side by side; null where opening costs nothing to wait for.
    void (*expect)(void* context, const char* composedName) = nullptr;
    void* context = nullptr; // null for an implementation with no state of its own
    // Waits for what these files still read on their own (an archive inflating) and gives
    // its refusal as one line; false when it ended well, or nothing reads. Null where files
    // are read only as they are opened.
    bool (*refused)(void* context, std::string& line) = nullptr;
};

const SceneFiles& buildSceneFiles();
// Called by the file layer when nothing else was chosen: the build's own, the folder on
// POSIX or on Windows, or the web page's fetched files. Defined by one implementation room.

void useSceneFiles(const SceneFiles* files);
// Called by whoever shows a scene from elsewhere (and by tests), before the scene is loaded:
// every later lookup and opening goes to files; null goes back to the build's own.

std::string lookUpSceneFile(const char* composedName);
// Called by every opening of a picture or a track (existence test, header read, picture read,
// media open) and of the scene file, just before the open. The "\" separators of the scene's
// encoding become "/"; a name that does not exist as written is tried in UTF-8, then looked up
// folder by folder without regard to ASCII letter case in its UTF-8 form (an exact spelling
// wins, else the first match in byte order). Gives the translated name when nothing is found,
// so the open fails; messages keep showing the composed name. (Windows itself reads "\" and
// ignores case: there the name is only converted to UTF-8, and opened in UTF-16.)

bool sceneFilesAreFar();
// Called by loadScene and the media layer: whether the files take expectations (they come
// over a network): then loadScene names every picture ahead, and tracks load when first played.

void expectSceneFile(const char* composedName);
// Called by loadScene, before it reads the pictures one by one: a name that will be opened.

bool sceneFilesRefused(std::string& line);
// Called by the start-up's stops before they tell of a missing file or a refused picture:
// a refusal of the files themselves (damage further into an archive than the loading had
// come) would have been told before the loading began, and is told in their place.

bool listSceneFolder(const char* folder, void (*each)(void* owner, const char* name), void* owner);
// Called by tests and by whoever needs a folder's names: each name the folder holds.

SceneFile openSceneFile(const char* path);
// Called by the existence test, the picture reading, the scene file reader and the tracks
// with a looked-up path: the file open for reading, or why not.

SceneFile openSceneFileWith(const SceneFiles& files, const char* path);
// Called by the archive's opening, which reads the archive itself from the build's own files
// whatever is chosen for the scene: openSceneFile through files. files must outlive the file.

int32_t readSceneFile(SceneFile& file, int64_t offset, unsigned char* out, int32_t count);
// Called by the readers of an open file: up to count bytes from offset; 0 at the end. The
// implementation that opened the file reads it.

void closeSceneFile(SceneFile& file);
// Called when a reader is done with an open file, whatever the outcome; the implementation
// that opened the file closes it.

bool readAllOfSceneFile(SceneFile& file, unsigned char* out);
// Called by readers that want all of an open file at once: its size bytes into out; false
// when a read stops before the end (the file shrank, or the device failed).

bool readWholeSceneFile(const char* path, std::string& bytes);
// Called by readers that want all of a small file at once: its bytes; false when it does not
// open or cannot be read in full.

void forgetFolderListings();
// Called by loadScene when the start-up has opened everything: the lookup keeps what each
// folder holds (so that each is listed once) until then, and gives that memory back here.
// Tests call it too before they change a folder that was looked in.

int32_t folderListingCount();
// Called by tests: how many times a folder has been listed for a lookup, since the start.
