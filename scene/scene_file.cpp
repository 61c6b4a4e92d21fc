// The scene file reader: lines, fixed columns, the END marker, offsets and track lines.
#include "scene/scene_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/scene_files.h"
#include "names/encoding.h"
#include "platform/system/refusal_note.h"
#include "scene/needed_files.h"
#include "scene/numeric.h"

const char* const SCENE_FILE_NAME = "quondata.dk";

namespace {

// A line buffer above this is given back once its line is used, so that one long line does
// not stay with the process for the rest of the loading.
constexpr size_t KEEP_LINE_BYTES = size_t(1) << 20;

// A forward-only reader of lines of bytes; lines may be of any length. The current line is
// the one copy of it that the reader makes: it grows by realloc, which for large blocks
// moves pages rather than bytes, so a line of any length costs about its own size.
struct LineReader {
    SceneFile file;
    int64_t offset; // of the file's next unread byte
    unsigned char buffer[65536];
    size_t filled;
    size_t next;
    char* line;
    size_t lineLength;
    size_t lineCapacity;
    unsigned char lineEnd; // LF, or CR for a file whose lines end in CR alone
};

// Room for more bytes of the current line; a line that cannot be held ends the program as
// running out of memory does.
void growLine(LineReader& r, size_t more) {
    size_t needed = r.lineLength + more;
    if (needed <= r.lineCapacity) return;
    size_t capacity = std::max(needed, r.lineCapacity * 2);
    void* grown = std::realloc(r.line, capacity);
    if (!grown) {
        // Told in a box too where the program has no standard error (started from the desktop).
        const char stop[] = "dolvan: out of memory for a scene file line\n";
        std::fputs(stop, stderr);
        std::fflush(stderr);
        showRefusal(stop);
        std::exit(1);
    }
    r.line = static_cast<char*>(grown);
    r.lineCapacity = capacity;
}

// Called once a long line's text has been copied where it is needed.
void releaseLongLine(LineReader& r) {
    if (r.lineCapacity <= KEEP_LINE_BYTES) return;
    std::free(r.line);
    r.line = nullptr;
    r.lineLength = r.lineCapacity = 0;
}

bool fillBuffer(LineReader& r) {
    if (r.next < r.filled) return true;
    int32_t got = readSceneFile(r.file, r.offset, r.buffer, int32_t(sizeof r.buffer));
    r.filled = size_t(got);
    r.offset += got;
    r.next = 0;
    return r.filled > 0;
}

// True when no further byte can be read, so a final line end leaves no empty line behind.
bool atEndOfFile(LineReader& r) {
    return !fillBuffer(r);
}

// The next line without its LF or CR LF (or its CR, in a file of CR line ends); a CR that is
// the file's last byte is dropped too.
// After the end of the file every call gives an empty line. The text stays valid until the
// next call.
std::string_view readLine(LineReader& r) {
    r.lineLength = 0;
    while (fillBuffer(r)) {
        const unsigned char* start = r.buffer + r.next;
        size_t available = r.filled - r.next;
        const void* lf = std::memchr(start, r.lineEnd, available);
        size_t take =
            lf ? static_cast<size_t>(static_cast<const unsigned char*>(lf) - start) : available;
        growLine(r, take);
        if (take > 0) std::memcpy(r.line + r.lineLength, start, take);
        r.lineLength += take;
        r.next += take;
        if (lf) {
            r.next += 1;
            break;
        }
    }
    if (r.lineLength > 0 && r.line[r.lineLength - 1] == '\r') r.lineLength -= 1;
    return std::string_view(r.line, r.lineLength);
}

// One name as the scene composes it: prefix and part, with a single allocation.
std::string joined(const std::string& prefix, std::string_view part) {
    std::string name;
    name.reserve(prefix.size() + part.size());
    name.append(prefix).append(part);
    return name;
}

// Field columns are counted from 1; a field cut by the line end holds what is present.
int32_t fieldValue(std::string_view line, size_t firstColumn) {
    size_t start = firstColumn - 1;
    if (start >= line.size()) return 0;
    size_t length = std::min<size_t>(3, line.size() - start);
    return numericValue(line.data() + start, length);
}

int32_t lineValue(std::string_view line) {
    return numericValue(line.data(), line.size());
}

constexpr size_t PICTURE_NAME_COLUMN = 89;

void storeCelLine(Scene& scene, int32_t i, std::string_view line) {
    for (int32_t j = 0; j < COLUMNS; ++j) {
        // The first store is where a 257th cel line stops the program.
        posX(scene, i, j) = fieldValue(line, 8 * static_cast<size_t>(j) + 1);
        posY(scene, i, j) = fieldValue(line, 8 * static_cast<size_t>(j) + 5);
        homeX(scene, i, j) = posX(scene, i, j);
        homeY(scene, i, j) = posY(scene, i, j);
    }
}

std::string_view pictureName(std::string_view line) {
    if (line.size() < PICTURE_NAME_COLUMN) return std::string_view();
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

// Old Mac editors end lines in CR alone. A file without an LF cannot load otherwise: its
// whole text is the picture prefix, and every line after it is an empty cel line, none of
// them END. So its CRs end its lines, and no file that loads is read differently. A file
// with any LF is read by LF alone. The first block read stays in the buffer.
unsigned char lineEndOf(LineReader& r) {
    bool lineFeed = false, carriageReturn = false;
    int64_t at = 0;
    int32_t got = 0;
    while (!lineFeed && (got = readSceneFile(r.file, at, r.buffer, int32_t(sizeof r.buffer))) > 0) {
        lineFeed = std::memchr(r.buffer, '\n', size_t(got)) != nullptr;
        carriageReturn = carriageReturn || std::memchr(r.buffer, '\r', size_t(got)) != nullptr;
        if (!lineFeed) at += got;
    }
    // The buffer holds the file's start only when the first block held an LF.
    bool start = lineFeed && at == 0;
    r.filled = start ? size_t(got) : 0;
    r.offset = int64_t(r.filled);
    return lineFeed || !carriageReturn ? '\n' : '\r';
}

void startReading(SceneFile file) {
    reader.file = file;
    reader.next = reader.lineLength = 0;
    reader.lineEnd = lineEndOf(reader);
}

void vote(EncodingVotes& votes, std::string_view name) {
    voteForEncoding(votes, name);
    releaseLongLine(reader);
}

// Every name the scene file holds, read as loadScene reads them but storing nothing: the
// picture prefix, the cel lines' picture names up to END, the track prefix, the track lines.
void voteForNames(EncodingVotes& votes) {
    vote(votes, readLine(reader));
    // The line after the prefix is a cel line even when it reads END, as in loadScene.
    std::string_view line = readLine(reader);
    for (;;) {
        vote(votes, pictureName(line));
        if (atEndOfFile(reader)) return;
        line = readLine(reader);
        if (line == "END") break;
    }
    vote(votes, readLine(reader));
    for (int32_t k = 0; k < 3; ++k)
        readLine(reader);
    while (!atEndOfFile(reader)) {
        line = readLine(reader);
        if (line.find(".mp3") != std::string_view::npos) vote(votes, line);
    }
}

// For files that come from far away: every picture name, as the loading below will compose
// it, before the first is opened, so that they can all be on their way at once. Reads the
// cel lines as the loading does (the first line after the prefix is always a cel line), then
// starts the file over.
void expectPictures() {
    std::string imagePrefix(readLine(reader));
    releaseLongLine(reader);
    for (int32_t cel = 1; cel <= MAX_CELS; ++cel) {
        bool ended = atEndOfFile(reader); // every later line is empty: the same name again
        std::string_view line = readLine(reader);
        if (cel > 1 && line == "END") break;
        std::string name = joined(imagePrefix, pictureName(line));
        releaseLongLine(reader);
        expectSceneFile(name.append(".bmp").c_str());
        if (ended) break;
    }
    startReading(reader.file);
}

// A cel line read past the file's end means there was no END: its picture, the prefix alone,
// is missing for that reason, which standard error says beside the missing file.
void stopForNoEnd(const std::string& baseName) {
    std::string picture = baseName + ".bmp";
    if (fileExists(picture)) return;
    notFoundStop(picture, std::string(SCENE_FILE_NAME) +
                              " has no END line after its cel lines, so the lines past its end "
                              "were read as cel lines without a picture name; put END on the "
                              "line after the last cel line");
}

} // namespace

bool decideSceneEncoding() {
    EncodingVotes votes{};
    SceneFile file = openSceneFile(lookUpSceneFile(SCENE_FILE_NAME).c_str());
    if (file.error == 0) {
        startReading(file);
        voteForNames(votes);
        closeSceneFile(reader.file);
        releaseLongLine(reader);
    }
    setSceneEncoding(decidedEncoding(votes));
    return votes.beyondAscii;
}

void loadScene(Scene& scene, const SceneReceivers& receivers) {
    if (!fileExists(SCENE_FILE_NAME)) notFoundStop(SCENE_FILE_NAME);
    // Every name is looked up and printed in the one encoding that all of them are in.
    decideSceneEncoding();
    // Scenes from old archives may spell it QUONDATA.DK: found like every other file.
    SceneFile file = openSceneFile(lookUpSceneFile(SCENE_FILE_NAME).c_str());
    if (file.error != 0) notFoundStop(SCENE_FILE_NAME);
    startReading(file);
    if (sceneFilesAreFar()) expectPictures();

    scene.celCount = 1;
    std::string imagePrefix(readLine(reader));
    releaseLongLine(reader);
    bool pastEnd = atEndOfFile(reader);
    std::string_view line = readLine(reader);
    for (;;) {
        int32_t i = scene.celCount;
        storeCelLine(scene, i, line);
        std::string name = joined(imagePrefix, pictureName(line));
        releaseLongLine(reader);
        if (pastEnd) stopForNoEnd(name);
        receivers.cel(scene, i, name);
        scene.celCount += 1;
        pastEnd = atEndOfFile(reader);
        line = readLine(reader);
        if (line == "END") break;
    }
    scene.celCount -= 1;

    std::string trackPrefix(readLine(reader));
    releaseLongLine(reader);
    scene.setCount = lineValue(readLine(reader));
    if (scene.setCount == 0) scene.setCount = 1;
    int32_t xOffset = lineValue(readLine(reader));
    int32_t yOffset = lineValue(readLine(reader));
    applyOffsets(scene, xOffset, yOffset);

    int32_t n = 0;
    while (!atEndOfFile(reader)) {
        line = readLine(reader);
        if (line.find(".mp3") == std::string_view::npos) continue;
        n += 1;
        std::string name = joined(trackPrefix, line);
        releaseLongLine(reader);
        receivers.track(n, name);
    }
    closeSceneFile(reader.file);
    releaseLongLine(reader);
    forgetFolderListings(); // every name is open: what the folders hold is not needed again
}

bool readSceneLines(void (*visit)(void* context, int32_t lineNumber, const std::string& line),
                    void* context) {
    SceneFile file = openSceneFile(lookUpSceneFile(SCENE_FILE_NAME).c_str());
    if (file.error != 0) return false;
    startReading(file);
    for (int32_t number = 1; !atEndOfFile(reader); ++number)
        visit(context, number, std::string(readLine(reader)));
    closeSceneFile(reader.file);
    releaseLongLine(reader);
    return true;
}

std::string celPictureName(const std::string& line) {
    return std::string(pictureName(line));
}
