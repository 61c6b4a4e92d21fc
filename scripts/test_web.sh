#!/usr/bin/env bash
# Builds the web page (scripts/web.sh) and tests it in headless Chromium against the Linux
# program (build/dolvan, built here when missing) on the same scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/deps.sh
bash scripts/web.sh
/usr/bin/python3 tests/web/pause_paths.py build-web/dolvan.wasm build-web/dolvan.js.symbols \
  build-web/no_pause.txt
if [ ! -x build/dolvan ]; then
  cmake -S . -B build
  cmake --build build -j "$DOLVAN_JOBS" --target dolvan
fi
/usr/bin/python3 tests/web/web_page.py build/dolvan dist/web
/usr/bin/python3 tests/web/names_page.py build/dolvan dist/web
/usr/bin/python3 tests/web/chooser_page.py build/dolvan dist/web
