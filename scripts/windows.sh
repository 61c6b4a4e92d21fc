#!/usr/bin/env bash
# Cross-builds dolvan for 64-bit Windows and packs dist/dolvan-VERSION-windows-x64.zip.
#
# Usage: scripts/windows.sh        (prints the zip's path as the last line)
#
# Installs what is missing (scripts/deps.sh), has scripts/sdl_cross.sh build the static SDL2
# and SDL2_mixer once into the cache outside the clone (a second run reuses them), builds
# dolvan.exe in build-windows/ and checks that it imports no DLL beyond Windows' own, so the
# zip runs on a bare Windows. The zip holds dolvan.exe, README.txt and the demo scene in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
started=$(date +%s)

bash scripts/deps.sh >&2
prefix="$(bash scripts/sdl_cross.sh mingw | tail -n1)"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=scripts/toolchain-mingw64.cmake \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF -DDOLVAN_FUZZ=OFF >&2
cmake --build build-windows -j "$DOLVAN_JOBS" --target dolvan >&2
exe=build-windows/dolvan.exe

# Windows' own DLLs: anything else (the C++ runtime, winpthread, SDL) would have to ship
# beside the program, and a user starting it without them gets only a missing-DLL box.
system_dlls=(advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version winmm)
imports="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  tr 'A-Z' 'a-z')"
for dll in $imports; do
  if [[ " ${system_dlls[*]} " != *" ${dll%.dll} "* ]]; then
    echo "error: $exe imports $dll, which Windows does not have" >&2
    exit 1
  fi
done

version="$(tr -d '[:space:]' <build-windows/version.txt)"
name="dolvan-${version:-0.0.0}-windows-x64"
stage="build-windows/package/$name"
rm -rf build-windows/package
mkdir -p "$stage" dist
cp "$exe" "$stage/dolvan.exe"
cp -r demo "$stage/demo"
# CR LF, so that every Windows editor shows the lines.
sed 's/$/\r/' scripts/windows_readme.txt >"$stage/README.txt"
rm -f "dist/$name.zip"
(cd build-windows/package && zip -q -X -r "../../dist/$name.zip" "$name")
echo "windows: dist/$name.zip in $(($(date +%s) - started)) s, imports: $(echo $imports)" >&2
echo "dist/$name.zip"
