// libFuzzer target: checkNumeric on every input.
#include "fuzz/entry.h"
#include "fuzz/numeric_check.h"

DOLVAN_FUZZ_ENTRY(fuzzcheck::checkNumeric)
