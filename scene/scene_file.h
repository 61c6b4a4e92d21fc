// loadScene: reads quondata.dk into the Scene and hands on every picture and track name.
#pragma once
#include <cstdint>
#include <string>

#include "scene/scene.h"

// Where loadScene hands each name as soon as its line is read. The program attaches cel
// image loading and the playlist's openTrack; tests attach recorders.
struct SceneReceivers {
    void (*cel)(Scene& scene, int32_t cel, const std::string& baseName);
    void (*track)(int32_t number, const std::string& fileName);
};

extern const char* const SCENE_FILE_NAME; // "quondata.dk"

void loadScene(Scene& scene, const SceneReceivers& receivers);
// Called once at start-up, after the window is open and before the first frame. Reads the
// scene file from the working directory; a missing file takes the not-found stop.

bool decideSceneEncoding();
// Called by loadScene, and by the scene checker before its first look at the lines: decides
// from all the scene file's names which encoding they are in (names/) and sets it for
// every later lookup and message. UTF-8 when the file cannot be opened. True when some name
// holds more than ASCII, so that the encoding matters.

bool readSceneLines(void (*visit)(void* context, int32_t lineNumber, const std::string& line),
                    void* context);
// Called by the scene checker before loadScene, to know every line's number: opens the scene
// file as loadScene does and hands over each line of the file (numbered from 1) as loadScene's
// reader returns it, and none past the end. False when the file cannot be opened.

std::string celPictureName(const std::string& line);
// Called by the scene checker: the picture name of a cel line as loadScene takes it.
