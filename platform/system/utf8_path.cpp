// Paths to and from UTF-8 through the standard library's char8_t forms.
#include "platform/system/utf8_path.h"

std::filesystem::path utf8Path(const std::string& utf8) {
    try {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    } catch (const std::exception&) {
        return std::filesystem::path(); // not UTF-8, where paths are UTF-16
    }
}

std::string utf8Text(const std::filesystem::path& path) {
    try {
        std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::exception&) {
        return std::string(); // a lone surrogate of a Windows name
    }
}
