// libFuzzer target: checkScene on every input.
#include "fuzz/entry.h"
#include "fuzz/scene_check.h"

DOLVAN_FUZZ_ENTRY(fuzzcheck::checkScene)
