// Runs loadScene on any bytes as quondata.dk and compares what it hands on with a plain model
// of the file's lines. The scene file is read from memory; pictures and tracks are only
// recorded, so no file is touched.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/memory_scene.h"
#include "scene/numeric.h"
#include "scene/scene_file.h"

namespace fuzzcheck {

// The file's lines as the format defines them: LF ends a line, a CR before it (or as the
// last byte) is dropped, and after the end every line is empty.
struct ModelLines {
    std::string bytes;
    size_t next = 0;
    bool atEnd() const { return next >= bytes.size(); }
    std::string read() {
        if (atEnd()) return std::string();
        size_t lf = bytes.find('\n', next);
        size_t stop = lf == std::string::npos ? bytes.size() : lf;
        std::string line = bytes.substr(next, stop - next);
        next = lf == std::string::npos ? bytes.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
};

struct SceneOutcome {
    std::vector<std::string> cels;   // base names, cel 1 first
    std::vector<std::string> tracks; // file names, track 1 first
    int32_t setCount = 0;
    int32_t xOffset = 0;
    std::vector<std::string> celLines;
};

inline int32_t wholeLine(const std::string& line) {
    return numericValue(line.data(), line.size());
}

// What the file should give, or false when it holds more than 256 cel lines (counting the
// empty ones that a missing END brings): loadScene then ends the process with error 6.
inline bool modelScene(const std::string& bytes, SceneOutcome& out) {
    ModelLines lines{bytes};
    std::string prefix = lines.read();
    std::string line = lines.read();
    for (;;) {
        if (out.cels.size() == 256) return false;
        out.celLines.push_back(line);
        out.cels.push_back(prefix + (line.size() >= 89 ? line.substr(88) : std::string()));
        line = lines.read();
        if (line == "END") break;
    }
    std::string trackPrefix = lines.read();
    out.setCount = wholeLine(lines.read());
    if (out.setCount == 0) out.setCount = 1;
    out.xOffset = wholeLine(lines.read());
    (void)lines.read(); // the y offset: only set 0's x is compared
    while (!lines.atEnd()) {
        line = lines.read();
        if (line.find(".mp3") != std::string::npos) out.tracks.push_back(trackPrefix + line);
    }
    return true;
}

inline SceneOutcome handedOn;

inline void recordCel(Scene&, int32_t cel, const std::string& name) {
    if (cel != int32_t(handedOn.cels.size()) + 1) std::abort(); // cels come in order
    handedOn.cels.push_back(name);
}
inline void recordTrack(int32_t number, const std::string& name) {
    if (number != int32_t(handedOn.tracks.size()) + 1) std::abort(); // so do tracks
    handedOn.tracks.push_back(name);
}

// The x field of set 0 as the fixed columns give it, with the x offset unless it is absent.
inline int32_t modelSet0X(const std::string& celLine, int32_t xOffset) {
    int32_t raw =
        celLine.empty() ? 0 : numericValue(celLine.data(), std::min<size_t>(3, celLine.size()));
    return raw == ABSENT ? raw : wrapAdd(raw, xOffset);
}

// Null when loadScene agreed with the model, else what differed. Inputs that would reach a
// 257th cel line are not run: the index check ends the process there, by design, and that
// ending has its own tests (the 257th-line unit test, the hostile no_line_end scene).
inline const char* checkScene(const uint8_t* data, size_t size) {
    static Scene scene;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    SceneOutcome want;
    if (!modelScene(bytes, want)) return nullptr;

    holdScene(data, size);
    scene = Scene{};
    handedOn = SceneOutcome{};
    loadScene(scene, SceneReceivers{recordCel, recordTrack});
    useSceneFiles(nullptr);

    if (scene.celCount != int32_t(want.cels.size())) return "cel count differs from the lines";
    if (handedOn.cels != want.cels) return "picture names differ from the lines";
    if (handedOn.tracks != want.tracks) return "track names differ from the lines";
    if (scene.setCount != want.setCount) return "set count differs";
    for (int32_t i = 1; i <= scene.celCount; ++i)
        if (posX(scene, i, 0) != modelSet0X(want.celLines[size_t(i) - 1], want.xOffset))
            return "a cel's set 0 x differs from its first field";
    return nullptr;
}

} // namespace fuzzcheck
