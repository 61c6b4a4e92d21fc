#!/usr/bin/env bash
# Installs what is missing, builds dolvan from scratch and runs every test: the unit and
# end-to-end tests of the Linux build, the Debian package installed and removed (as root), the
# web page in headless Chromium and the Windows program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
bash scripts/deps.sh
rm -rf build
cmake -S . -B build
cmake --build build -j "$DOLVAN_JOBS"
ctest --test-dir build --output-on-failure -j "$DOLVAN_JOBS"
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/test_package.sh
else
  echo "SKIP: the package test installs with apt-get and needs root"
fi
bash scripts/test_web.sh
bash scripts/test_windows.sh
