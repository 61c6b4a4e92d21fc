#!/usr/bin/env bash
# Builds the Windows zip (scripts/windows.sh) and runs the end-to-end tests that matter
# against the dolvan.exe inside it, under Wine on Xvfb, through the Linux tests' own harness.
#
# Wine's prefix lives in the cache outside the clone, one per Wine version, made once
# (wineboot -i); the scene folders and captured sound are temporary, as for the Linux tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
started=$(date +%s)

zip="$(bash scripts/windows.sh | tail -n1)"
# The Linux program is the reference the Windows one is compared with, pixel for pixel.
[ -f build/CMakeCache.txt ] || cmake -S . -B build >&2
cmake --build build -j "$DOLVAN_JOBS" --target dolvan dolvan-check >&2

# Wine takes the ANSI code page from the locale: the names tests run under Japanese (932) and
# US English (1252), which scripts/deps.sh installs (locales-all).
for loc in ja_JP.utf8 en_US.utf8; do
  if ! locale -a | grep -qx "$loc"; then
    echo "error: the locale $loc is missing (scripts/deps.sh installs locales-all)" >&2
    exit 1
  fi
done

work="$(mktemp -d /tmp/dolvan-windows-XXXXXX)"
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
(cd "$work" && unzip -q "$OLDPWD/$zip")
exe="$(echo "$work"/dolvan-*-windows-x64/dolvan.exe)"

root="${DOLVAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dolvan}"
wine_home="$root/wine/$(wine --version | tr -c 'A-Za-z0-9.\n' _)"
mkdir -p "$wine_home"
export HOME="$wine_home" WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all
# No .NET or HTML engine: the installers Wine would offer for them need the network.
export WINEDLLOVERRIDES="mscoree,mshtml=" DOLVAN_RUNNER=wine
exec 9>"$wine_home/.lock"
flock 9
if [ ! -f "$wine_home/.ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  touch "$wine_home/.ready"
fi

passed=0
failed=()
run_test() {
  local name="$1" t0
  shift
  t0=$(date +%s)
  if timeout 600 /usr/bin/python3 "$@" >"$work/$name.log" 2>&1; then
    passed=$((passed + 1))
    echo "windows e2e: $name passed ($(($(date +%s) - t0)) s)"
  else
    failed+=("$name")
    echo "windows e2e: $name FAILED ($(($(date +%s) - t0)) s):"
    tail -n 40 "$work/$name.log"
  fi
}
run_test same_pixels tests/windows/same_pixels.py build/dolvan "$exe" .
# The fatal report with no standard error: beside the scene, or, when a link, a folder or
# another file holds its name or the folder cannot be written, in local application data.
run_test fatal_report tests/windows/fatal_report.py "$exe"
# A scene dropped on the window: the program starts anew on it as a process of its own.
run_test drop_restart tests/windows/drop_restart.py "$exe"
# A collection's chooser in a folder named in Japanese, under both locales: thumbnails by
# dolvan-check.exe, a click and a key each starting the program anew, the collection a
# settings file names, a drop.
for loc in ja_JP.UTF-8 en_US.UTF-8; do
  run_test "chooser_$loc" tests/windows/chooser.py "$exe" "$loc"
done
# dolvan-check.exe says what the Linux checker says, findings, status and pictures alike.
run_test checker tests/windows/checker.py build/dolvan-check "${exe%/*}/dolvan-check.exe" .
# Names outside the ANSI code page under the Japanese and the US locale: scenes given as a
# folder, a scene file and a zip, the program under a non-ASCII folder with nothing to open,
# drops, dolvan-check.exe beside the Linux checker (a scene written with "\\" too), and each
# refusal of a program started as from the desktop seen in a message box.
run_test unicode_paths tests/windows/unicode_paths.py "$exe" build/dolvan-check
# The installer's silent install and uninstall in a fresh copy of the prefix, the installed
# program started with nothing to open (the demo, as on Linux), the Start menu entry, the
# registered types and verbs.
run_test installer tests/windows/installer.py "${zip%.zip}-setup.exe" build/dolvan .
# The close button, a missing picture (message, 1), 257 cels (the report, 6); the first set,
# the right button, dragging, fixed cels and a key (0); a press playing a track (disk audio);
# a scene written on Windows, its "\\" and letter case left to the file system; tracks that do
# not decode, each heard as not playing, and one file under many track lines; scenes read from
# archives of every kind, as from their folder; scenes whose names are Shift_JIS, code page
# 1252 or UTF-8, under the default code page; the window resized, maximised and shrunk.
for t in stage_endings stage_frames music_press music_broken_tracks windows_scene window_text \
  scene_archives names_scenes screen_resized; do
  run_test "$t" "tests/e2e/$t.py" "$exe" .
done

echo "windows e2e: $passed passed, ${#failed[@]} failed${failed:+ (${failed[*]})}" \
  "in $(($(date +%s) - started)) s"
[ ${#failed[@]} -eq 0 ]
