// The first pass: line numbers, END, the set count line, track lines, and faults of one line.
#include "check/lines.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "check/findings.h"
#include "scene/numeric.h"
#include "scene/scene.h"
#include "scene/scene_file.h"

namespace {

constexpr int32_t PICTURE_COLUMN = 89;

// Digits of a radix from text[k]; gives the index after them.
size_t skipDigits(const std::string& text, size_t k, int radix) {
    while (k < text.size()) {
        int c = std::tolower(static_cast<unsigned char>(text[k]));
        int digit = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
        if (digit >= radix) break;
        ++k;
    }
    return k;
}

// Whether text is one number as an author writes it (blanks around it allowed): decimal with
// an optional sign, point and exponent (E or D), or &H, &O, &B and & radix forms. Anything
// else still reads as some number, which the author probably did not mean.
bool plainNumber(const std::string& text) {
    size_t k = text.find_first_not_of(' ');
    if (k == std::string::npos) return true; // blank: 0, and meant so
    if (text[k] == '&' && k + 1 < text.size()) {
        char r = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k + 1])));
        int radix = r == 'h' ? 16 : r == 'o' ? 8 : r == 'b' ? 2 : 8;
        size_t digits = r == 'h' || r == 'o' || r == 'b' ? k + 2 : k + 1;
        k = skipDigits(text, digits, radix);
        if (k == digits) return false;
    } else {
        if (text[k] == '+' || text[k] == '-') ++k;
        size_t wholeEnd = skipDigits(text, k, 10);
        size_t digits = wholeEnd - k;
        k = wholeEnd;
        if (k < text.size() && text[k] == '.') {
            size_t fractionEnd = skipDigits(text, k + 1, 10);
            digits += fractionEnd - k - 1;
            k = fractionEnd;
        }
        if (digits == 0) return false;
        if (k < text.size() && std::strchr("eEdD", text[k])) {
            size_t e = k + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
            size_t end = skipDigits(text, e, 10);
            if (end == e) return false;
            k = end;
        }
    }
    return text.find_first_not_of(' ', k) == std::string::npos;
}

void checkNumber(int32_t line, int32_t column, const std::string& text, const char* what) {
    if (plainNumber(text)) return;
    int32_t value = numericValue(text.data(), text.size());
    if (value == 0)
        addFinding(line, column, SEVERITY_WARNING, "%s '%s' is not a number: read as 0", what,
                   text.c_str());
    else
        addFinding(line, column, SEVERITY_WARNING, "%s '%s' is not a plain number: read as %d",
                   what, text.c_str(), value);
}

// The three characters of a field (fewer at the line end), as loadScene reads them.
std::string fieldText(const std::string& line, int32_t column) {
    size_t start = static_cast<size_t>(column) - 1;
    return start < line.size() ? line.substr(start, 3) : std::string();
}

bool sameLetters(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(b[k])) return false;
    return true;
}

void checkCelLine(int32_t number, const std::string& line) {
    int32_t cel = number - 1;
    std::string trimmed = line;
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
    if (number > 2 && line != "END" && sameLetters(trimmed, "END")) {
        addFinding(number, 1, SEVERITY_WARNING,
                   "'%s' is not END (exactly three capitals, nothing else): read as cel %d",
                   line.c_str(), cel);
        return;
    }
    if (number == 2 && line == "END") {
        addFinding(number, 1, SEVERITY_WARNING,
                   "END right after the picture prefix is read as cel 1; the cels end at the "
                   "next END");
        return;
    }
    if (line.size() < PICTURE_COLUMN) {
        addFinding(number, static_cast<int32_t>(line.size()) + 1, SEVERITY_WARNING,
                   "cel %d has no picture name (it starts at column 89): the picture is the "
                   "prefix alone with .bmp",
                   cel);
    }
    static const char* const setNames[GROUP_FIX_COLUMN] = {"0", "1", "2", "3", "4",
                                                           "5", "6", "7", "8", "9"};
    char what[32];
    for (int32_t j = 0; j < COLUMNS; ++j) {
        int32_t xColumn = 8 * j + 1, yColumn = 8 * j + 5;
        if (j == GROUP_FIX_COLUMN) {
            checkNumber(number, xColumn, fieldText(line, xColumn), "group");
            checkNumber(number, yColumn, fieldText(line, yColumn), "fix");
            continue;
        }
        std::snprintf(what, sizeof what, "x of set %s", setNames[j]);
        checkNumber(number, xColumn, fieldText(line, xColumn), what);
        std::snprintf(what, sizeof what, "y of set %s", setNames[j]);
        checkNumber(number, yColumn, fieldText(line, yColumn), what);
    }
}

void visitLine(void* context, int32_t number, const std::string& line) {
    SceneLines& lines = *static_cast<SceneLines*>(context);
    lines.lineCount = number;
    if (number == 1) return;
    if (lines.endLine == 0) {
        if (number > 2 && line == "END") {
            lines.endLine = number;
            return;
        }
        lines.celLineCount += 1;
        if (lines.celLineCount == MAX_CELS + 1)
            addFinding(number, 0, SEVERITY_ERROR,
                       "cel line 257: the viewer stops here (error 6); at most 256 cels");
        if (lines.celLineCount <= MAX_CELS) checkCelLine(number, line);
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
        if (lines.trackCount <= MAX_CHECKED_TRACKS) lines.trackLine[lines.trackCount] = number;
        return;
    }
    std::string lower = line;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t at = lower.find(".mp3");
    if (at != std::string::npos)
        addFinding(number, static_cast<int32_t>(at) + 1, SEVERITY_WARNING,
                   "'%s' is no track: only a line holding .mp3 in lower case is one", line.c_str());
}

struct CelVisit {
    void (*visit)(int32_t cel, const std::string& line, void* context);
    void* context;
};

void visitCelLine(void* context, int32_t number, const std::string& line) {
    const CelVisit& v = *static_cast<const CelVisit*>(context);
    int32_t cel = number - 1;
    if (cel >= 1 && cel <= MAX_CELS) v.visit(cel, line, v.context);
}

} // namespace

bool scanSceneLines(SceneLines& lines) {
    lines.lineCount = lines.endLine = lines.celLineCount = lines.setCountLine = 0;
    lines.trackCount = 0;
    if (!readSceneLines(visitLine, &lines)) return false;
    if (lines.endLine == 0 && lines.celLineCount <= MAX_CELS)
        addFinding(lines.lineCount, 0, SEVERITY_ERROR,
                   "no END line after the cel lines: the viewer reads on past the file's end");
    if (lines.trackCount > MAX_CHECKED_TRACKS)
        addFinding(lines.trackLine[MAX_CHECKED_TRACKS], 0, SEVERITY_WARNING,
                   "%d track lines: only the first %d are checked", lines.trackCount,
                   MAX_CHECKED_TRACKS);
    return true;
}

void visitCelLines(void (*visit)(int32_t cel, const std::string& line, void* context),
                   void* context) {
    // The first pass has already left its findings; this one only hands on the cel lines.
    CelVisit v{visit, context};
    readSceneLines(visitCelLine, &v);
}

int32_t celLineNumber(int32_t cel) {
    return cel + 1;
}
