#!/usr/bin/env bash
# Fills OUT/picture, OUT/scene, OUT/numeric and OUT/archive with the fuzzers' starting inputs:
# our picture and scene fixtures, the hostile corpus, the shared BMP suite when present,
# numbers, and small archives made by make_archive_seeds.py.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
rm -rf "$out"
mkdir -p "$out/picture" "$out/scene" "$out/numeric" "$out/archive"

copy_found() { # copy_found DEST FIND-ARGS...: each found file, named by a running number
    local dest="$1" n=0 f
    shift
    while IFS= read -r -d '' f; do
        n=$((n + 1))
        cp "$f" "$dest/$n-$(basename "$f")"
    done < <(find "$@" -type f -print0 2>/dev/null | sort -z)
}

sources=("$root/tests/fixtures" "$root/tests/hostile" "$root/demo")
existing=()
for d in "${sources[@]}"; do [ -d "$d" ] && existing+=("$d"); done
bmpsuite="$(dirname "$root")/shared/bmpsuite"
pictures=("${existing[@]}")
[ -d "$bmpsuite" ] && pictures+=("$bmpsuite")

if [ ${#pictures[@]} -gt 0 ]; then copy_found "$out/picture" "${pictures[@]}" -iname '*.bmp'; fi
if [ ${#existing[@]} -gt 0 ]; then copy_found "$out/scene" "${existing[@]}" -name '*.dk'; fi

n=0
while IFS= read -r line; do
    n=$((n + 1))
    printf '%s' "$line" > "$out/numeric/$n"
done < "$root/fuzz/numeric_seeds.txt"

/usr/bin/python3 "$root/fuzz/make_archive_seeds.py" "$out/archive"
