#!/usr/bin/env bash
# Builds dolvan for web pages and writes the static site to dist/web: index.html, dolvan.js,
# dolvan.wasm and the demo scene in demo/. Any static file server can serve the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

# Installs emscripten when missing and builds SDL2 and SDL2_mixer once into the shared cache.
prefix="$(bash scripts/sdl_cross.sh emscripten | tail -n1)"
eval "$(bash scripts/sdl_cross.sh emscripten --env)"

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/toolchain-emscripten.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF -DDOLVAN_FUZZ=OFF >/dev/null
cmake --build build-web -j "$DOLVAN_JOBS" --target dolvan

rm -rf dist/web
mkdir -p dist/web
cp build-web/dolvan.js build-web/dolvan.wasm dist/web/
cp platform/web/web_page.html dist/web/index.html
cp -r demo dist/web/demo
echo "web: site in dist/web ($(du -sk dist/web | cut -f1) KiB)" >&2
