// The index check of every Scene access and the fatal report it ends with.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/error_output.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace {

[[noreturn]] void runtimeError(int32_t code, const char* what, uint32_t line) {
    closeWindow();
    char report[160];
    int length = std::snprintf(report, sizeof report, "\nAborting due to runtime error %d",
                               static_cast<int>(code));
    length += std::snprintf(report + length, sizeof report - size_t(length), " (%s)", what);
    length += std::snprintf(report + length, sizeof report - size_t(length), " at line %u",
                            static_cast<unsigned>(line));
    std::snprintf(report + length, sizeof report - size_t(length), " %s %s()\n\n", "of", "dolvan");
    std::FILE* out = errorOutput();
    std::fputs(report, out);
    std::fflush(out);
    errorOutputEnds();
    // Once, after the report is written, with the line breaks that frame it on a terminal
    // left out.
    if (errorOutputUnseen()) {
        report[std::strlen(report) - 2] = 0;
        showFatalReport(report + 1);
    }
    std::_Exit(code);
}

} // namespace

void checkIndex(int32_t cel, int32_t column, Where where) {
    // Compared unsigned, so negative indexes fail as well.
    if (static_cast<uint32_t>(cel) > static_cast<uint32_t>(MAX_CELS) ||
        static_cast<uint32_t>(column) >= static_cast<uint32_t>(COLUMNS)) {
        runtimeError(6, "out of bounds array access", where.line());
    }
}
