// The first pass: line numbers, END, the set count line, track lines, and faults of one line.
#include "check/lines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "check/cel_columns.h"
#include "check/findings.h"
#include "check/number_text.h"
#include "scene/scene.h"
#include "scene/scene_file.h"

namespace {

// Reads the scene file twice to find where its cel lines end and to report faults that show in
// single lines. The first reading, visitShape, only records the END line, the likely end if there
// is none, and each cel's shift; the second, visitLine, reports. That order matters, because a
// block of shifted lines is reported at its first line and names its last, which lies ahead. The
// results stay in SceneLines, which visitCelLines needs filled before it hands the cel lines to
// other checks.
bool sameLetters(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(b[k])) return false;
    return true;
}

// Gives the column where the line's fields are moved (a tab, a shift), 0 when in place.
int32_t checkCelLine(int32_t number, const std::string& line, int32_t blockLast) {
    int32_t cel = number - 1;
    std::string trimmed = line;
    // On a line of blanks alone nothing is found: this erase then empties the string, and the next
    // one starts at npos + 1, which wraps to 0.
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    // One finding is enough here: the column checks would only add complaints about a line that
    // was never meant as a cel.
    if (number > 2 && line != "END" && sameLetters(trimmed, "END")) {
        addFinding(number, 1, SEVERITY_WARNING,
                   "'%s' is not END (exactly three capitals, nothing else): read as cel %d",
                   line.c_str(), cel);
        return 0;
    }
    if (number == 2 && line == "END") {
        addFinding(number, 1, SEVERITY_WARNING,
                   "END right after the picture prefix is read as cel 1; the cels end at the "
                   "next END");
        return 0;
    }
    return checkCelColumns(number, line, blockLast);
}

// The first of the two readings: where the cel lines end, and how each is shifted.
void visitShape(void* context, int32_t number, const std::string& line) {
    SceneLines& lines = *static_cast<SceneLines*>(context);
    if (number == 1 || lines.endLine != 0) return;
    if (number > 2 && line == "END") {
        lines.endLine = number;
        return;
    }
    int32_t cel = number - 1;
    // The key combines direction and column, so equal keys on neighbouring lines mean the same
    // shift.
    if (cel <= MAX_CELS) lines.shiftKey[cel] = celLineShift(line);
    bool celShaped = number == 2 || line.size() >= static_cast<size_t>(PICTURE_COLUMN);
    if (lines.seemingEnd == number - 1 && celShaped) lines.seemingEnd = number;
}

// Where a cel line's shift is reported: 0 when the line before is shifted alike, else the
// last line shifted alike (the line itself when it is alone).
int32_t shiftBlockLast(const SceneLines& lines, int32_t cel) {
    int32_t key = lines.shiftKey[cel];
    // Not shifted: the line's own number, since 0 would mean already reported.
    if (key == 0) return celLineNumber(cel);
    if (cel > 1 && lines.shiftKey[cel - 1] == key) return 0;
    int32_t last = cel;
    while (last < MAX_CELS && lines.shiftKey[last + 1] == key)
        ++last;
    return celLineNumber(last);
}

void visitLine(void* context, int32_t number, const std::string& line) {
    SceneLines& lines = *static_cast<SceneLines*>(context);
    // Set before any return, so that lines past the seeming end count too; scanSceneLines compares
    // the two to tell whether a shorter line follows.
    lines.lineCount = number;
    if (number == 1) return;
    if (lines.seemingEnd != 0 && number > lines.seemingEnd) return; // meant to follow END
    if (lines.endLine == 0) {
        if (number > 2 && line == "END") {
            lines.endLine = number;
            return;
        }
        lines.celLineCount += 1;
        // Equality rather than more than, so the error comes once and not for every further line.
        if (lines.celLineCount == MAX_CELS + 1)
            addFinding(number, 0, SEVERITY_ERROR,
                       "cel line 257: the viewer stops here (error 6); at most 256 cels");
        int32_t cel = lines.celLineCount;
        // The tables are indexed by cel up to MAX_CELS; lines beyond are counted but not checked.
        if (cel <= MAX_CELS)
            lines.movedColumn[cel] = checkCelLine(number, line, shiftBlockLast(lines, cel));
        return;
    }
    int32_t after = number - lines.endLine;
    if (after == 1) return; // the track prefix
    if (after == 2) {
        lines.setCountLine = number;
        checkNumber(number, 1, line, "set count");
        return;
    }
    if (after <= 4) {
        checkNumber(number, 1, line, after == 3 ? "x offset" : "y offset");
        return;
    }
    if (line.find(".mp3") != std::string::npos) {
        lines.trackCount += 1;
        // Counted from 1, and the count runs on past the table so that the closing finding can
        // give the true total.
        if (lines.trackCount <= MAX_CHECKED_TRACKS) lines.trackLine[lines.trackCount] = number;
        return;
    }
    std::string lower = line;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Reached only when the exact spelling is missing, so a hit here is a name such as SONG.MP3.
    size_t at = lower.find(".mp3");
    if (at != std::string::npos)
        addFinding(number, static_cast<int32_t>(at) + 1, SEVERITY_WARNING,
                   "'%s' is no track: only a line holding .mp3 in lower case is one", line.c_str());
}

// Carries the caller's callback and context through the single context pointer of readSceneLines.
struct CelVisit {
    int32_t celCount;
    void (*visit)(int32_t cel, const std::string& line, void* context);
    void* context;
};

void visitCelLine(void* context, int32_t number, const std::string& line) {
    const CelVisit& v = *static_cast<const CelVisit*>(context);
    int32_t cel = number - 1;
    if (cel >= 1 && cel <= v.celCount) v.visit(cel, line, v.context);
}

} // namespace

bool scanSceneLines(SceneLines& lines) {
    lines.lineCount = lines.endLine = lines.celLineCount = lines.setCountLine = 0;
    lines.trackCount = 0;
    lines.seemingEnd = 1; // line 1 is the prefix; line 2 is always a cel line
    std::fill_n(lines.shiftKey, MAX_CELS + 2, 0);
    if (!readSceneLines(visitShape, &lines)) return false;
    bool hasEnd = lines.endLine != 0;
    // The second reading must meet END by itself; left set, this would make visitLine take the cel
    // lines for lines after END.
    lines.endLine = 0;
    // 0 switches off the early return in visitLine, which is meant for files without END.
    if (hasEnd) lines.seemingEnd = 0;
    readSceneLines(visitLine, &lines);
    // With too many cel lines the error at the 257th already stands, and a missing END is not
    // reported as well.
    if (!hasEnd && lines.celLineCount <= MAX_CELS)
        addFinding(lines.seemingEnd, 0, SEVERITY_ERROR,
                   "no END line after the cel lines: they seem to stop after line %d%s, so put "
                   "END on the line after it (without END the viewer reads on past the file's "
                   "end)",
                   lines.seemingEnd,
                   lines.seemingEnd < lines.lineCount ? ", where a shorter line follows" : "");
    if (lines.trackCount > MAX_CHECKED_TRACKS)
        addFinding(lines.trackLine[MAX_CHECKED_TRACKS], 0, SEVERITY_WARNING,
                   "%d track lines: only the first %d are checked", lines.trackCount,
                   MAX_CHECKED_TRACKS);
    return true;
}

// Needs celLineCount from scanSceneLines. With 300 cel lines only the first 256 are visited, and
// without END the visit stops at the seeming end.
void visitCelLines(const SceneLines& lines,
                   void (*visit)(int32_t cel, const std::string& line, void* context),
                   void* context) {
    // The first pass has already left its findings; this one only hands on the cel lines.
    CelVisit v{std::min(lines.celLineCount, MAX_CELS), visit, context};
    readSceneLines(visitCelLine, &v);
}

int32_t celLineNumber(int32_t cel) {
    return cel + 1;
}
