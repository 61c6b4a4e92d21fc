// Numbers as an author writes them in a scene file's fields and lines.
#pragma once
#include <cstdint>
#include <string>

bool plainNumberText(const std::string& text);
// Called by the number finding and the cel line's column checks: whether text is one number
// as an author writes it (blanks around it allowed, blank alone meaning 0).

void checkNumber(int32_t line, int32_t column, const std::string& text, const char* what);
// Called for every field and numeric line: a warning with the value loadScene reads when
// the text is not a plain number.
