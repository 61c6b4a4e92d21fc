#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (no recovery) in
# build-asan, from scratch, and runs every test on that build: any report fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
rm -rf build-asan
cmake -S . -B build-asan -DDOLVAN_SANITIZE=ON -DDOLVAN_BENCH=OFF
cmake --build build-asan -j "$(nproc)"

# Leaks stay checked in our code; the window system's and the sound libraries' own ones are
# suppressed (they hold caches until exit). Reports end the process with a failing status.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
