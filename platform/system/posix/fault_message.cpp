// A fault's message on POSIX: the C library's, in the UTF-8 that the programs print.
#include "platform/system/fault_message.h"

std::string faultMessage(const std::error_code& fault) {
    return fault.message();
}
