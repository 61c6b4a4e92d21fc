#!/usr/bin/env bash
# Installs what is missing, builds dolvan from scratch and runs every test: the unit and
# end-to-end tests of the Linux build, the Debian package installed and removed (as root), the
# web page in headless Chromium and the Windows program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/timed.sh
timed "test.sh: installing" bash scripts/deps.sh
rm -rf build
cmake -S . -B build
timed "test.sh: the Linux build" cmake --build build -j "$DOLVAN_JOBS"
timed "test.sh: the unit and end-to-end tests" \
  ctest --test-dir build --output-on-failure -j "$DOLVAN_JOBS"
if [ "$(id -u)" -eq 0 ]; then
  timed "test.sh: the package test" bash scripts/test_package.sh
else
  echo "SKIP: the package test installs with apt-get and needs root"
fi
# The cross builds wait mostly on one-threaded configure steps (every check of the web
# page's libraries runs the emscripten compiler twice): the Windows program builds beside the
# web page, both before any test that times the browser or Wine runs.
cross_started=$SECONDS
windows_log="$(mktemp)"
timed "test.sh: the Windows build" bash scripts/windows.sh >"$windows_log" 2>&1 &
windows_build=$!
trap 'kill "$windows_build" 2>/dev/null || true' EXIT
timed "test.sh: the web build" bash scripts/web.sh
if ! wait "$windows_build"; then
  cat "$windows_log" >&2
  echo "error: the Windows build failed" >&2
  exit 1
fi
trap - EXIT
# Its summaries: what the cross libraries took, and the build's own time.
grep -E '^(sdl_cross: |  (built|fetched|installed|seeded|added|updated) |windows: |test.sh: )' \
  "$windows_log" || true
rm -f "$windows_log"
echo "test.sh: the cross builds took $((SECONDS - cross_started)) s"
timed "test.sh: the web page tests" bash scripts/test_web.sh
timed "test.sh: the Windows tests" bash scripts/test_windows.sh
