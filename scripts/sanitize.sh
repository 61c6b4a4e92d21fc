#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (no recovery) in
# build-asan, from scratch, and runs every test on that build: any report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
rm -rf build-asan
cmake -S . -B build-asan -DDOLVAN_SANITIZE=ON -DDOLVAN_BENCH=OFF
cmake --build build-asan -j "$(nproc)"

# Any report ends the process with a failing status. Our own allocations are checked for
# leaks in the unit tests; the real program runs with leak checks off: the window system and
# sound libraries that SDL loads at run time are unloaded again before the leak check, so
# what they keep until exit shows as "<unknown module>" and cannot be suppressed by name.
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
status=0
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^e2e_' || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
    ctest --test-dir build-asan --output-on-failure -R '^e2e_' || status=1
exit $status
