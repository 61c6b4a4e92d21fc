// The command line of dolvan and dolvan-check: which scene to open, --help and --version.
#pragma once
#include <cstdint>
#include <string>

// Exit statuses of a command line that opens no scene.
constexpr int EXIT_NO_SCENE = 1; // the scene named does not exist or holds no scene
constexpr int EXIT_USAGE = 2;    // an unknown option or a second scene

enum SceneKind { SCENE_HERE, SCENE_FOLDER, SCENE_ARCHIVE, SCENE_COLLECTION };

// Where the scene comes from: the working directory, a folder (the folder of a scene file
// given by name), an archive, or a collection of scenes to choose from.
struct SceneArgument {
    SceneKind kind;
    std::string path;      // the folder or the archive as given; empty for SCENE_HERE
    std::string chooser{}; // the collection a scene was chosen from, to return to at its end
    int32_t page = 0;      // the chooser's page (from 0): shown first, or returned to
};

enum CommandWord { WORD_SCENE, WORD_HELP, WORD_VERSION, WORD_END_OF_OPTIONS, WORD_UNKNOWN };

CommandWord commandWord(const char* word, bool optionsEnded);
// Called by both programs for each word of their command line: what it is. After "--"
// every word is a scene; "-" alone is one too.

void printVersion(const char* program);
// Called for --version: "PROGRAM VERSION" on standard output.

bool classifyScene(const char* path, SceneArgument& scene, std::string& reason);
// Called by both programs for their SCENE and by the viewer for a dropped file (path in
// UTF-8, as every path the command line takes and gives): a folder, a
// file named quondata.dk in any case (its folder, after any link), or an archive (any other
// file that begins as one does). False with the reason when it does not exist, is something
// else, or is a link to a file of another name.

bool folderHoldsScene(const std::string& folder, std::string& reason);
// Called by the viewer for a folder given or dropped: whether it holds quondata.dk in any
// case; else the reason.

std::string sceneFilePath(const std::string& folder);
// Called by the chooser for a scene folder's thumbnail: the path of the scene file the folder
// holds (quondata.dk in any case, as folderHoldsScene finds it), or empty.

bool findScene(const char* path, SceneArgument& scene, std::string& reason, bool readArchive);
// Called by the viewer for its SCENE and for a dropped file: classifyScene, then whether a
// folder holds a scene file, else whether it is a collection (SCENE_COLLECTION: it holds
// scenes), and (with readArchive) whether an archive would open.

bool enterScene(const SceneArgument& scene, std::string& reason);
// Called by both programs before the window opens: a folder becomes the working directory, so
// that every name of the scene and dolvan-error.txt resolve there; an archive names the title.

bool openSceneArchive(const SceneArgument& scene, std::string& reason);
// Called by both programs once the window (or the null pages) are open, for SCENE_ARCHIVE:
// the archive is read within the image memory budget and becomes the scene's files.

bool startSceneArchive(const SceneArgument& scene, std::string& reason);
// Called by the viewer's start-up in place of openSceneArchive: the archive's headers are
// checked and it becomes the scene's files at once, inflated once while the scene loads.

bool finishSceneArchive(const SceneArgument& scene, std::string& reason);
// Called by the viewer's start-up once the pictures are read: whether the reading ended well;
// else the reason, as openSceneArchive would have given it.

struct HeldArchive;
HeldArchive& openedSceneArchive();
// Called by the checker (which entries the scene used) and tests: the archive that
// openSceneArchive holds for the program.

SceneArgument viewerCommandLine(int argc, char** argv);
// Called by dolvan's main first, with the words in UTF-8 (utf8Arguments): the scene to open,
// a collection's chooser among them (--page N, from 1, opens it at a page; --chooser FOLDER
// makes the scene's end return to that collection's chooser). Ends
// the program for --help and
// --version (status 0), a wrong command line (usage on standard error, EXIT_USAGE) and a
// scene that does not exist or holds none (one line, EXIT_NO_SCENE); both refusals also in
// a message box where there is no standard error. An archive is read
// later, by startUp.

void reportNoScene(const char* given, const std::string& reason);
// Called by the command line and by a drop when given holds no scene that opens: "dolvan:
// GIVEN: REASON" on standard error, with names printed as UTF-8 and escapes, and in a
// message box where there is no standard error (showRefusal); a drop's scene runs on.
