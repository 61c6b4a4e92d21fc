#!/usr/bin/env bash
# Installs what is missing, builds dolvan and runs it on the bundled demo scene.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
DOLVAN_RUN_ONLY=1 bash scripts/deps.sh
cmake -S . -B build -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF
cmake --build build -j "$DOLVAN_JOBS" --target dolvan
cd demo && exec ../build/dolvan
