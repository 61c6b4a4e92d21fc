// The findings table, its order, and its two printed forms.
#include "check/findings.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "names/encoding.h"
#include "names/printing.h"
#include "names/utf8.h"
#include "scene/scene_file.h"

namespace {

struct Findings {
    Finding table[MAX_FINDINGS];
    int32_t count;
    int32_t dropped;
    int32_t errors;
};

Findings findings;

const char* severityName(Severity severity) {
    return severity == SEVERITY_ERROR ? "error" : severity == SEVERITY_NOTE ? "note" : "warning";
}

// How many bytes the UTF-8 character at p takes, or 0; the text ends with a zero byte.
int32_t utf8Length(const unsigned char* p) {
    return static_cast<int32_t>(utf8CharacterLength(p, 4));
}

// A text cut to fit the table may end inside a character: the cut moves back to the start
// of that character, so that no half of one is left.
void cutAtCharacter(char* text, size_t length) {
    size_t start = length;
    while (start > 0 && length - start < 4 &&
           (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0) return;
    --start; // the byte before the continuation bytes: a lead byte, or none of them
    const unsigned char* lead = reinterpret_cast<const unsigned char*>(text + start);
    if (lead[0] < 0x80) return;
    if (utf8Length(lead) == 0) text[start] = '\0';
}

// What the text lines name: the scene file, or where it lies inside an archive.
char findingsFile[1024] = "quondata.dk";

} // namespace

// A JSON string that every reader takes: quotes, backslashes and control characters (C0,
// DEL and C1) escaped; a byte that is not part of UTF-8 is written as the character of
// that number (U+0080 to U+00FF), which is how Latin-1 names read.
void printJsonString(std::FILE* out, const char* text) {
    std::fputc('"', out);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        int32_t length = utf8Length(p);
        bool c1 = length == 2 && p[0] == 0xC2 && p[1] < 0xA0;
        if (*p == '"' || *p == '\\')
            std::fprintf(out, "\\%c", *p);
        else if (*p < 0x20 || *p == 0x7F)
            std::fprintf(out, "\\u%04x", *p);
        else if (c1)
            std::fprintf(out, "\\u%04x", p[1]);
        else if (length == 0)
            std::fprintf(out, "\\u%04x", *p);
        else
            std::fwrite(p, 1, static_cast<size_t>(length), out);
        p += length == 0 ? 1 : length;
    }
    std::fputc('"', out);
}

namespace {

// Formatted whole first: a name is converted as a whole, not cut inside a character of its
// own encoding; what is kept is cut as UTF-8.
void keepFinding(int32_t line, int32_t column, Severity severity, bool printed, const char* format,
                 va_list args) {
    if (severity == SEVERITY_ERROR) findings.errors += 1;
    if (findings.count == MAX_FINDINGS) {
        findings.dropped += 1;
        return;
    }
    Finding& f = findings.table[findings.count];
    f = Finding{line, column, severity, findings.count, {}};
    char raw[4 * FINDING_TEXT_BYTES];
    std::vsnprintf(raw, sizeof raw, format, args);
    std::string shown = printed ? std::string(raw) : printableName(raw, sceneEncoding());
    size_t kept = std::min(shown.size(), sizeof f.text - 1);
    std::memcpy(f.text, shown.data(), kept);
    if (kept < shown.size()) cutAtCharacter(f.text, kept);
    findings.count += 1;
}

} // namespace

void addFinding(int32_t line, int32_t column, Severity severity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    keepFinding(line, column, severity, false, format, args);
    va_end(args);
}

void addPrintedFinding(int32_t line, int32_t column, Severity severity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    keepFinding(line, column, severity, true, format, args);
    va_end(args);
}

void foldIntoFinding(int32_t line, int32_t column, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Finding* found = nullptr;
    for (int32_t k = 0; k < findings.count && !found; ++k)
        if (findings.table[k].line == line && findings.table[k].column == column)
            found = &findings.table[k];
    if (!found) {
        keepFinding(line, column, SEVERITY_ERROR, false, format, args);
        va_end(args);
        return;
    }
    char raw[4 * FINDING_TEXT_BYTES];
    std::vsnprintf(raw, sizeof raw, format, args);
    va_end(args);
    if (found->severity != SEVERITY_ERROR) findings.errors += 1;
    found->severity = SEVERITY_ERROR;
    std::string shown = found->text + printableName(raw, sceneEncoding());
    size_t kept = std::min(shown.size(), sizeof found->text - 1);
    std::memcpy(found->text, shown.data(), kept);
    found->text[kept] = '\0';
    if (kept < shown.size()) cutAtCharacter(found->text, kept);
}

void noteEncoding() {
    addFinding(0, 0, SEVERITY_NOTE, "names read as %s", encodingName(sceneEncoding()));
}

void nameFindingsFile(const char* name) {
    // An archive's own entry names its scene file: printed as every name is.
    std::snprintf(findingsFile, sizeof findingsFile, "%s", printableFileName(name).c_str());
}

int32_t errorCount() {
    return findings.errors;
}

std::string lastError() {
    const Finding* last = nullptr;
    for (int32_t k = 0; k < findings.count; ++k) {
        const Finding& f = findings.table[k];
        if (f.severity == SEVERITY_ERROR && (!last || f.order > last->order)) last = &f;
    }
    if (!last) return std::string();
    std::string where = last->line > 0 ? "line " + std::to_string(last->line) + ": " : "";
    return where + last->text;
}

void printFindings(std::FILE* out, bool json) {
    std::stable_sort(findings.table, findings.table + findings.count,
                     [](const Finding& a, const Finding& b) {
                         if (a.line != b.line) return a.line < b.line;
                         if (a.column != b.column) return a.column < b.column;
                         return a.order < b.order;
                     });
    if (json) std::fputs("[", out);
    for (int32_t k = 0; k < findings.count; ++k) {
        const Finding& f = findings.table[k];
        if (json) {
            std::fprintf(out,
                         "%s\n  {\"line\": %d, \"column\": %d, \"severity\": \"%s\", \"text\": ",
                         k ? "," : "", f.line, f.column, severityName(f.severity));
            printJsonString(out, f.text);
            std::fputs("}", out);
            continue;
        }
        std::fputs(findingsFile, out);
        if (f.line > 0) std::fprintf(out, ":%d", f.line);
        if (f.line > 0 && f.column > 0) std::fprintf(out, ":%d", f.column);
        std::fprintf(out, ": %s: ", severityName(f.severity));
        // The text holds no control character: one finding stays one line.
        std::fprintf(out, "%s\n", f.text);
    }
    if (json) std::fputs(findings.count ? "\n]\n" : "]\n", out);
    if (findings.dropped)
        std::fprintf(stderr, "dolvan-check: %d more findings not shown\n", findings.dropped);
}
