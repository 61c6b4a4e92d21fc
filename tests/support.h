// Test helpers: temporary folders, files, and running code or the program as a child.
#pragma once
#include <functional>
#include <string>

#include "tests/scene_archive.h"

// A fresh folder under the system's temporary folder, removed when the object goes.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// A fresh folder to run in, with no folder listings kept: the working directory and the
// lookup's memory come back when it goes (listings are kept by names from the working folder).
struct InTempFolder {
    TempDir dir;
    char here[4096] = {};
    InTempFolder();
    ~InTempFolder();
};

// The scene's files from memory instead of a folder: useSceneFiles(&MEMORY_FILES) after
// holdInMemory. Names are looked up as "mem:" and the name as composed.
struct SceneFiles;
extern const SceneFiles MEMORY_FILES;
void holdInMemory(const std::string& name, const std::string& bytes);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

struct ChildResult {
    int exitStatus; // -1 when the child did not exit normally
    std::string standardError;
};

ChildResult runInChild(const std::function<void()>& body, const std::string& workingDir = "");
// Runs body in a forked child (in workingDir if given) with standard error captured; a body
// that returns exits with 0.

int sourceLineOf(const std::string& sourceFile, const std::string& text);
// The 1-based number of the first line of a file of our source that contains text, or 0.

bool openTestWindow();
// Opens the 640 x 480 window of two pages once per test program, on SDL's dummy video and
// audio drivers for the SDL back end's tests; whether it is open.
