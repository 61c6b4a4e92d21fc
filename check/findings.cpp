// The findings table, its order, and its two printed forms.
#include "check/findings.h"

#include <algorithm>
#include <cstdarg>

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
    return severity == SEVERITY_ERROR ? "error" : "warning";
}

// A JSON string: quotes, backslashes and control bytes escaped; other bytes as they are, so
// names keep the scene file's spelling.
void printJsonString(std::FILE* out, const char* text) {
    std::fputc('"', out);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '"' || *p == '\\')
            std::fprintf(out, "\\%c", *p);
        else if (*p < 0x20)
            std::fprintf(out, "\\u%04x", *p);
        else
            std::fputc(*p, out);
    }
    std::fputc('"', out);
}

} // namespace

void addFinding(int32_t line, int32_t column, Severity severity, const char* format, ...) {
    if (severity == SEVERITY_ERROR) findings.errors += 1;
    if (findings.count == MAX_FINDINGS) {
        findings.dropped += 1;
        return;
    }
    Finding& f = findings.table[findings.count];
    f = Finding{line, column, severity, findings.count, {}};
    va_list args;
    va_start(args, format);
    std::vsnprintf(f.text, sizeof f.text, format, args);
    va_end(args);
    // One finding is one line: a name holding a line break must not start another.
    for (char* p = f.text; *p; ++p)
        if (*p == '\n' || *p == '\r') *p = ' ';
    findings.count += 1;
}

int32_t errorCount() {
    return findings.errors;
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
        std::fputs(SCENE_FILE_NAME, out);
        if (f.line > 0) std::fprintf(out, ":%d", f.line);
        if (f.line > 0 && f.column > 0) std::fprintf(out, ":%d", f.column);
        std::fprintf(out, ": %s: %s\n", severityName(f.severity), f.text);
    }
    if (json) std::fputs(findings.count ? "\n]\n" : "]\n", out);
    if (findings.dropped)
        std::fprintf(stderr, "dolvan-check: %d more findings not shown\n", findings.dropped);
}
