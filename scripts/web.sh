#!/usr/bin/env bash
# Builds dolvan for web pages and writes the static site to dist/web: index.html, dolvan.js,
# dolvan.wasm, dolvan-glyphs.bin (the window font's wide glyphs, fetched when first drawn), the
# demo scene in demo/ (with its listing), the web app's manifest, icons and service worker,
# and beside every file its .gz and .br for servers that serve them as they are. Any static
# file server can serve the folder.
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
mkdir -p dist/web/icons
cp build-web/dolvan.js build-web/dolvan.wasm build-web/pixels/dolvan-glyphs.bin dist/web/
cp platform/web/web_page.html dist/web/index.html
cp platform/web/manifest.webmanifest dist/web/
cp data/copyright dist/web/copyright.txt # the licences of what the page holds (its font: GNU Unifont)
cp data/icons/48.png data/icons/128.png data/icons/256.png dist/web/icons/
cp -r demo dist/web/demo
/usr/bin/python3 scripts/make_listing.py --pack dist/web/demo >/dev/null

# The service worker keeps every file of the site under a version made of their contents.
(cd dist/web && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > build-web/site-files.txt
version="$(cd dist/web && xargs sha256sum < ../../build-web/site-files.txt | sha256sum | cut -c1-16)"
files="\"\", $(sed 's/.*/"&"/' build-web/site-files.txt | paste -sd, | sed 's/,/, /g')"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$files|" platform/web/sw.js > dist/web/sw.js

# Precompressed beside the originals; pictures and scene files shrink most, MP3 and PNG not.
find dist/web -type f ! -name '*.mp3' ! -name '*.png' -print0 |
  xargs -0 -P "$DOLVAN_JOBS" -I{} sh -c 'gzip -9 -k -n -f "$1" && brotli -q 11 -k -f "$1"' _ {}
echo "web: site in dist/web ($(du -sk dist/web | cut -f1) KiB)" >&2
