// Reading a decimal number as the C locale writes it, whatever the user's locale says.
#pragma once

double strtodC(const char* text);
// Called by the scene's numeric values (scene/numeric.cpp) for every decimal number: strtod in
// the C locale, so that "1.5" reads the same under a locale whose decimal mark is a comma.
