// The settings file on POSIX, where the desktop keeps configuration: $XDG_CONFIG_HOME.
#include <cstdlib>

#include "platform/system/settings_files.h"

std::vector<std::string> settingsFiles() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return {std::string(config) + "/dolvan/settings.txt"};
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return {std::string(home) + "/.config/dolvan/settings.txt"};
    return {};
}
