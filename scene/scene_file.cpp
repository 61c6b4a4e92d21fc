// The scene file reader: lines, fixed columns, the END marker, offsets and track lines.
#include "scene/scene_file.h"

#include <cstdio>
#include <cstring>

#include "scene/files.h"
#include "scene/numeric.h"
#include "scene/paths.h"

const char* const SCENE_FILE_NAME = "quondata.dk";

namespace {

// A forward-only reader of lines of bytes; lines may be of any length.
struct LineReader {
    std::FILE* file;
    unsigned char buffer[65536];
    size_t filled;
    size_t next;
};

bool fillBuffer(LineReader& r) {
    if (r.next < r.filled) return true;
    r.filled = std::fread(r.buffer, 1, sizeof r.buffer, r.file);
    r.next = 0;
    return r.filled > 0;
}

// True when no further byte can be read, so a final line end leaves no empty line behind.
bool atEndOfFile(LineReader& r) {
    return !fillBuffer(r);
}

// The next line without its LF or CR LF; a CR that is the file's last byte is dropped too.
// After the end of the file every call gives an empty line.
std::string readLine(LineReader& r) {
    std::string line;
    while (fillBuffer(r)) {
        const unsigned char* start = r.buffer + r.next;
        size_t available = r.filled - r.next;
        const void* lf = std::memchr(start, '\n', available);
        size_t take =
            lf ? static_cast<size_t>(static_cast<const unsigned char*>(lf) - start) : available;
        line.append(reinterpret_cast<const char*>(start), take);
        r.next += take;
        if (lf) {
            r.next += 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Field columns are counted from 1; a field cut by the line end holds what is present.
int32_t fieldValue(const std::string& line, size_t firstColumn) {
    size_t start = firstColumn - 1;
    if (start >= line.size()) return 0;
    size_t length = std::min<size_t>(3, line.size() - start);
    return numericValue(line.data() + start, length);
}

int32_t lineValue(const std::string& line) {
    return numericValue(line.data(), line.size());
}

constexpr size_t PICTURE_NAME_COLUMN = 89;

void storeCelLine(Scene& scene, int32_t i, const std::string& line) {
    for (int32_t j = 0; j < COLUMNS; ++j) {
        // The first store is where a 257th cel line stops the program.
        posX(scene, i, j) = fieldValue(line, 8 * static_cast<size_t>(j) + 1);
        posY(scene, i, j) = fieldValue(line, 8 * static_cast<size_t>(j) + 5);
        homeX(scene, i, j) = posX(scene, i, j);
        homeY(scene, i, j) = posY(scene, i, j);
    }
}

std::string pictureName(const std::string& line) {
    if (line.size() < PICTURE_NAME_COLUMN) return std::string();
    return line.substr(PICTURE_NAME_COLUMN - 1);
}

void applyOffsets(Scene& scene, int32_t dx, int32_t dy) {
    for (int32_t i = 1; i <= scene.celCount; ++i) {
        for (int32_t s = 0; s < GROUP_FIX_COLUMN; ++s) {
            if (posX(scene, i, s) == ABSENT) continue;
            posX(scene, i, s) = wrapAdd(posX(scene, i, s), dx);
            posY(scene, i, s) = wrapAdd(posY(scene, i, s), dy);
            homeX(scene, i, s) = posX(scene, i, s);
            homeY(scene, i, s) = posY(scene, i, s);
        }
    }
}

LineReader reader; // large buffer: kept out of the stack

} // namespace

void loadScene(Scene& scene, const SceneReceivers& receivers) {
    if (!fileExists(SCENE_FILE_NAME)) notFoundStop(SCENE_FILE_NAME);
    // Scenes from old archives may spell it QUONDATA.DK: found like every other file.
    std::FILE* file = std::fopen(platformPath(SCENE_FILE_NAME).c_str(), "rb");
    if (!file) notFoundStop(SCENE_FILE_NAME);
    reader.file = file;
    reader.filled = reader.next = 0;

    scene.celCount = 1;
    std::string imagePrefix = readLine(reader);
    std::string line = readLine(reader);
    for (;;) {
        int32_t i = scene.celCount;
        storeCelLine(scene, i, line);
        receivers.cel(scene, i, imagePrefix + pictureName(line));
        scene.celCount += 1;
        line = readLine(reader);
        if (line == "END") break;
    }
    scene.celCount -= 1;

    std::string trackPrefix = readLine(reader);
    scene.setCount = lineValue(readLine(reader));
    if (scene.setCount == 0) scene.setCount = 1;
    int32_t xOffset = lineValue(readLine(reader));
    int32_t yOffset = lineValue(readLine(reader));
    applyOffsets(scene, xOffset, yOffset);

    int32_t n = 0;
    while (!atEndOfFile(reader)) {
        line = readLine(reader);
        if (line.find(".mp3") == std::string::npos) continue;
        n += 1;
        receivers.track(n, trackPrefix + line);
    }
    std::fclose(file);
    reader.file = nullptr;
}

bool readSceneLines(void (*visit)(void* context, int32_t lineNumber, const std::string& line),
                    void* context) {
    std::FILE* file = std::fopen(platformPath(SCENE_FILE_NAME).c_str(), "rb");
    if (!file) return false;
    reader.file = file;
    reader.filled = reader.next = 0;
    for (int32_t number = 1; !atEndOfFile(reader); ++number)
        visit(context, number, readLine(reader));
    std::fclose(file);
    reader.file = nullptr;
    return true;
}

std::string celPictureName(const std::string& line) {
    return pictureName(line);
}
