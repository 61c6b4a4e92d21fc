#!/usr/bin/env bash
# Cross-builds dolvan for 64-bit Windows and packs dist/dolvan-VERSION-windows-x64.zip and the
# installer dist/dolvan-VERSION-windows-x64-setup.exe.
#
# Usage: scripts/windows.sh        (prints the zip's path as the last line)
#
# Installs what is missing (scripts/deps.sh), has scripts/sdl_cross.sh build the static
# libraries once into the cache outside the clone (a second run reuses them), builds
# dolvan.exe and dolvan-check.exe in build-windows/ and checks that they import no DLL beyond
# Windows' own, so that they run on a bare Windows, and that they carry their version. The
# zip holds both programs, README.txt and the demo scene in demo/; the installer (NSIS,
# data/windows/installer.nsi) installs the same files for the user alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
started=$(date +%s)

bash scripts/deps.sh >&2
prefix="$(bash scripts/sdl_cross.sh mingw | tail -n1)"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=scripts/toolchain-mingw64.cmake \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF -DDOLVAN_FUZZ=OFF >&2
cmake --build build-windows -j "$DOLVAN_JOBS" --target dolvan dolvan-check >&2
version="$(tr -d '[:space:]' <build-windows/version.txt)"

# Windows' own DLLs: anything else (the C++ runtime, winpthread, SDL) would have to ship
# beside the program, and a user starting it without them gets only a missing-DLL box.
system_dlls=(advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version winmm)
for exe in build-windows/dolvan.exe build-windows/dolvan-check.exe; do
  imports="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr 'A-Z' 'a-z')"
  for dll in $imports; do
    if [[ " ${system_dlls[*]} " != *" ${dll%.dll} "* ]]; then
      echo "error: $exe imports $dll, which Windows does not have" >&2
      exit 1
    fi
  done
  # Explorer's properties and the installed-programs list read the version resource.
  if ! strings -el "$exe" | grep -qxF "${version:-0.0.0}"; then
    echo "error: $exe carries no version resource of $version" >&2
    exit 1
  fi
done

name="dolvan-${version:-0.0.0}-windows-x64"
stage="build-windows/package/$name"
rm -rf build-windows/package
mkdir -p "$stage" dist
cp build-windows/dolvan.exe build-windows/dolvan-check.exe "$stage/"
cp -r demo "$stage/demo"
# CR LF, so that every Windows editor shows the lines.
sed 's/$/\r/' scripts/windows_readme.txt >"$stage/README.txt"
# The licences of what the programs hold (the text font is GNU Unifont's).
sed 's/$/\r/' data/copyright >"$stage/COPYRIGHT.txt"
rm -f "dist/$name.zip"
(cd build-windows/package && zip -q -X -r "../../dist/$name.zip" "$name")
# The installer installs the zip's files from the same folder, each named, and its uninstaller
# removes those and the folders they made when nothing else is left in them.
# A path in an NSIS string: "$" doubled; under $INSTDIR with "\" for "/".
nsis_text() { echo "${1//\$/\$\$}"; }
under_instdir() {
  local p
  p="$(nsis_text "${1#.}")"
  echo "\$INSTDIR${p//\//\\}"
}
{
  (cd "$stage" && find . -type d | sort) | while read -r dir; do
    echo "SetOutPath \"$(under_instdir "$dir")\""
    (cd "$stage" && find "$dir" -maxdepth 1 -type f | sort) | while read -r file; do
      echo "File \"$(nsis_text "$PWD/$stage/${file#./}")\""
    done
  done
} >build-windows/package/files.nsh
{
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    echo "Delete \"$(under_instdir "$file")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    echo "RMDir \"$(under_instdir "$dir")\""
  done
} >build-windows/package/unfiles.nsh
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="${version:-0.0.0}" -DLISTS="$PWD/build-windows/package" \
  -DICON="$PWD/data/windows/dolvan.ico" -DOUTFILE="$PWD/dist/$name-setup.exe" \
  data/windows/installer.nsi >&2
echo "windows: dist/$name.zip and dist/$name-setup.exe in $(($(date +%s) - started)) s," \
  "imports: $(echo $imports)" >&2
echo "dist/$name.zip"
