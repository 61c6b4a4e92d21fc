// libFuzzer target: checkArchive on every input.
#include "fuzz/archive_check.h"
#include "fuzz/entry.h"

DOLVAN_FUZZ_ENTRY(fuzzcheck::checkArchive)
