#!/usr/bin/env bash
# Checks the rules of the tree that no compiler checks: only the SDL back end (platform/sdl/ and
# its sub-rooms) and bench/ include SDL; the portable rooms include nothing of platform/;
# every C and C++ source is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/deps.sh

# Every tracked source outside the two folders that may see SDL, so a new folder is checked
# from its first file on.
mapfile -t sources < <(git ls-files '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
outside=()
for f in "${sources[@]}"; do
  case "$f" in platform/sdl/* | bench/*) ;; *) outside+=("$f") ;; esac
done
if [ ${#outside[@]} -gt 0 ] &&
   grep -nE '^\s*#\s*include\s*[<"](SDL2/)?SDL' "${outside[@]}"; then
  echo "error: SDL is included outside platform/sdl/ and bench/" >&2
  exit 1
fi

# The portable rooms: no back end, no window, input or media, no system call of platform/.
portable=()
for f in "${sources[@]}"; do
  case "$f" in picture/* | pixels/* | names/* | files/* | archive/*) portable+=("$f") ;; esac
done
if [ ${#portable[@]} -gt 0 ] &&
   grep -nE '^\s*#\s*include\s*"platform/' "${portable[@]}"; then
  echo "error: a portable room includes platform/" >&2
  exit 1
fi

if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "error: the files above drift from .clang-format (clang-format -i FILE)" >&2
  exit 1
fi
echo "tree rules: ${#sources[@]} sources checked"
