#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) in build-fuzz and runs each for
# FUZZ_SECONDS (default 60). Fails when any target finds a crash, a hang or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz
bash scripts/deps.sh

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDOLVAN_SANITIZE=ON -DDOLVAN_FUZZ=ON -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$DOLVAN_JOBS"
bash fuzz/make_seeds.sh "$build/seeds"

failed=()
for target in picture scene numeric archive; do
    corpus="$build/corpus/$target" artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    log="$build/fuzz_$target.log"
    echo "fuzz_$target: ${seconds} s"
    # Committed regressions, where a target has any (git keeps no empty folder).
    regress=()
    [ -d "fuzz/regress/$target" ] && regress=("fuzz/regress/$target")
    # The first folder collects new inputs; the seeds and the committed regressions run first.
    # An input taking 10 s is a hang; one allocation of more than 128 MB is a fault too (the
    # checks keep their own images below 16 MB, and nothing else needs so much).
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=128 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "$build/seeds/$target" "${regress[@]}" >"$log" 2>&1; then
        failed+=("$target")
        tail -n 40 "$log"
        echo "fuzz_$target FAILED; inputs in $artifacts/ (commit each to fuzz/regress/$target/)"
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz_$target: ${runs:-?} executions"
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzzers that failed: ${failed[*]}" >&2; exit 1; }
