// The index check of every Scene access and the fatal report it ends with.
#include <cstdio>
#include <cstdlib>

#include "platform/system/error_output.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace {

[[noreturn]] void runtimeError(int32_t code, const char* what, uint32_t line) {
    closeWindow();
    std::FILE* out = errorOutput();
    std::fprintf(out, "\nAborting due to runtime error %d", static_cast<int>(code));
    std::fprintf(out, " (%s)", what);
    std::fprintf(out, " at line %u", static_cast<unsigned>(line));
    std::fprintf(out, " %s %s()\n\n", "of", "dolvan");
    std::fflush(out);
    errorOutputEnds();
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
