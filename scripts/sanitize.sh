#!/usr/bin/env bash
# Builds everything with a sanitizer, from scratch, and runs the tests on that build: any
# report fails its test.
#   bash scripts/sanitize.sh           AddressSanitizer and UndefinedBehaviorSanitizer (no
#                                      recovery) in build-asan; every test
#   bash scripts/sanitize.sh thread    ThreadSanitizer in build-tsan; the unit tests and two
#                                      short end-to-end tests
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/timed.sh
kind="${1:-address}"
case "$kind" in
  address) build=build-asan option=DOLVAN_SANITIZE ;;
  thread) build=build-tsan option=DOLVAN_TSAN ;;
  *) echo "usage: scripts/sanitize.sh [address|thread]" >&2; exit 2 ;;
esac
bash scripts/deps.sh
rm -rf "$build"
cmake -S . -B "$build" -D$option=ON -DDOLVAN_BENCH=OFF
timed "sanitize.sh: the $kind build" cmake --build "$build" -j "$DOLVAN_JOBS"

status=0
if [ "$kind" = thread ]; then
  # Of the end-to-end tests only two short ones, for the real program's decoding threads: the
  # others take minutes at the sanitizer's pace, and their timing checks are for a plain build.
  export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"
  timed "sanitize.sh: the $kind unit tests" \
    ctest --test-dir "$build" --output-on-failure -j "$DOLVAN_JOBS" -E '^e2e_' || status=1
  timed "sanitize.sh: the $kind end-to-end tests" \
    ctest --test-dir "$build" --output-on-failure -R '^e2e_(loading_big|stage_frames)$' || status=1
  exit $status
fi
# Our own allocations are checked for leaks in the unit tests; the real program runs with leak
# checks off: the window system and sound libraries that SDL loads at run time are unloaded
# again before the leak check, so what they keep until exit shows as "<unknown module>" and
# cannot be suppressed by name.
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
timed "sanitize.sh: the $kind unit tests" \
  ctest --test-dir "$build" --output-on-failure -j "$DOLVAN_JOBS" -E '^e2e_' || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" timed "sanitize.sh: the $kind end-to-end tests" \
  ctest --test-dir "$build" --output-on-failure -R '^e2e_' || status=1
exit $status
