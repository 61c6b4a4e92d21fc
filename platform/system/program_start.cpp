// The words a restart gives the program, the same on every system.
#include <string>

#include "platform/system/program_path.h"

std::vector<std::string> programStartWords(const ProgramStart& start) {
    std::vector<std::string> words;
    if (start.chooser) words.insert(words.end(), {"--chooser", start.chooser});
    if (start.page >= 0) words.insert(words.end(), {"--page", std::to_string(start.page + 1)});
    words.insert(words.end(), {"--", start.scene});
    return words;
}
