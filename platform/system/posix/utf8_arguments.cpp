// The command line on POSIX: its words are already the bytes that name the files.
#include "platform/system/utf8_arguments.h"

char** utf8Arguments(int&, char** argv) {
    return argv;
}
