// What the system says of a fault, as UTF-8.
#pragma once
#include <string>
#include <system_error>

std::string faultMessage(const std::error_code& fault);
// Called wherever a reason quotes the system (a folder that cannot be read or entered): the
// fault's message in UTF-8. On Windows the standard library's message comes in the ANSI code
// page, which a UTF-8 line would garble; the system's own words are asked for in UTF-16.
