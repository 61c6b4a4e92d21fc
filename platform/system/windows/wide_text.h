// UTF-16 from UTF-8, for the Windows room's wide calls (names' wideToUtf8 goes back).
#pragma once
#include <string>

std::wstring wideFromUtf8(const char* utf8);
// Called by the Windows room before it hands a UTF-8 path or text to a wide call; bytes that
// are not UTF-8 become U+FFFD, so such a path names nothing that exists.
