// A path of the standard library made from UTF-8 text, the form paths take in our programs.
#pragma once
#include <filesystem>
#include <string>

std::filesystem::path utf8Path(const std::string& utf8);
// Called by the command line, a drop and the title for every path they test, enter or name:
// the path whose name is utf8. On POSIX its bytes as they are (a name need not be UTF-8
// there); on Windows its UTF-16 form, never the ANSI code page's, and a path naming nothing
// (empty) when utf8 is not UTF-8.

std::string utf8Text(const std::filesystem::path& path);
// Called by the same to name a path again: its UTF-8 form (on POSIX its bytes).
