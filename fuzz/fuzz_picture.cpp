// libFuzzer target: checkPicture on every input.
#include "fuzz/entry.h"
#include "fuzz/picture_check.h"

DOLVAN_FUZZ_ENTRY(fuzzcheck::checkPicture)
