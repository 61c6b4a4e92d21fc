// The checker's findings: one line each, sorted by line, as text or as JSON.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// A note tells what the checker took the scene to be; it is no fault.
enum Severity : int32_t { SEVERITY_WARNING = 0, SEVERITY_ERROR = 1, SEVERITY_NOTE = 2 };

constexpr int32_t FINDING_TEXT_BYTES = 400;
constexpr int32_t MAX_FINDINGS = 4096;

// line 0 is the scene file as a whole; column 0 is none.
struct Finding {
    int32_t line;
    int32_t column;
    Severity severity;
    int32_t order; // when it was found: equal places keep that order
    char text[FINDING_TEXT_BYTES];
};

void addFinding(int32_t line, int32_t column, Severity severity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Called by the first pass, the scene walk and main for every fault they see; past
// MAX_FINDINGS only the count grows. The text is kept as names print (printableName in the
// scene's encoding): UTF-8 without a control character, cut between characters.

void addPrintedFinding(int32_t line, int32_t column, Severity severity, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Called by the walk and main for a finding whose names are printable already
// (printableName, printableFileName), as when it shows a scene's name beside the file
// system's: the text is kept as formatted, cut between characters.

void foldIntoFinding(int32_t line, int32_t column, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Called by the missing pictures for a fault that follows from one already found (a picture
// misnamed by a line's shifted fields): the finding at line and column becomes an error and
// ends with the text (kept as addFinding keeps it); a new error when there is none.

int32_t errorCount();
// Called by main for the exit status: errors found, those beyond the table included.

std::string lastError();
// Called by --thumbnail when the scene does not load: the error found last (the one that
// stopped the walk), as "line N: TEXT", or empty.

void nameFindingsFile(const char* name);
// Called by main for a scene inside an archive: the text lines name it (ARCHIVE!PATH) instead
// of quondata.dk.

void printFindings(std::FILE* out, bool json);
// Called once by main after the walk: sorted by line and column, as "quondata.dk:LINE[:COLUMN]:
// SEVERITY: TEXT" lines, or as one JSON array of {line, column, severity, text}.

void noteEncoding();
// Called by the walk once the scene's encoding is decided, when a name holds more than ASCII:
// a note on the scene file as a whole that says which encoding its names were read in.

void printJsonString(std::FILE* out, const char* text);
// Called by the findings and the cel boxes for every JSON string: valid UTF-8 whatever the
// text holds (control characters escaped, a byte that is not UTF-8 as U+0080 to U+00FF).
