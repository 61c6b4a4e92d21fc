#!/usr/bin/env bash
# Installs what is missing, builds dolvan from scratch and runs every test: the unit and
# end-to-end tests of the Linux build, the Debian package installed and removed (as root), the
# web page in headless Chromium and the Windows program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/timed.sh
timed "test.sh: installing" bash scripts/deps.sh

# The cross builds wait mostly on one-threaded configure steps (every check of the web page's
# libraries runs the emscripten compiler twice), so they start first and run beside the Linux
# build and the package test, which time nothing; every test that times the program, the
# browser or Wine runs after them, on a machine left to it. The Windows libraries' checks are
# quick: that build yields to the web page's, the longest chain.
cross_started=$SECONDS
cross_logs="$(mktemp -d)"
cross_pids=()
trap 'kill "${cross_pids[@]}" 2>/dev/null || true; rm -rf "$cross_logs"' EXIT
timed "test.sh: the web build" bash scripts/web.sh >"$cross_logs/web.log" 2>&1 &
cross_pids+=($!)
timed "test.sh: the Windows build" nice -n 10 bash scripts/windows.sh >"$cross_logs/windows.log" 2>&1 &
cross_pids+=($!)

rm -rf build
cmake -S . -B build
timed "test.sh: the Linux build" cmake --build build -j "$DOLVAN_JOBS"
if [ "$(id -u)" -eq 0 ]; then
  timed "test.sh: the package test" bash scripts/test_package.sh
else
  echo "SKIP: the package test installs with apt-get and needs root"
fi

# Each cross build's summaries (what the cross libraries took, the build's own time), or its
# whole log when it failed.
for name in web windows; do
  if ! wait "${cross_pids[0]}"; then
    cat "$cross_logs/$name.log" >&2
    echo "error: the $name build failed" >&2
    exit 1
  fi
  cross_pids=("${cross_pids[@]:1}")
  grep -E '^(sdl_cross: |  (built|fetched|installed|seeded|added|updated) |web: |windows: |test.sh: )' \
    "$cross_logs/$name.log" || true
done
echo "test.sh: the cross builds took $((SECONDS - cross_started)) s"

timed "test.sh: the unit and end-to-end tests" \
  ctest --test-dir build --output-on-failure -j "$DOLVAN_JOBS"
timed "test.sh: the web page tests" bash scripts/test_web.sh
timed "test.sh: the Windows tests" bash scripts/test_windows.sh
