#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan, UBSan, libFuzzer) in build-fuzz and runs each for
# FUZZ_SECONDS (default 60), as many at once as DOLVAN_JOBS. Fails when any target finds a
# crash, a hang or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
source scripts/timed.sh
seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz
bash scripts/deps.sh

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDOLVAN_SANITIZE=ON -DDOLVAN_FUZZ=ON -DDOLVAN_TESTS=OFF -DDOLVAN_BENCH=OFF >/dev/null
timed "fuzz.sh: the build" cmake --build "$build" -j "$DOLVAN_JOBS"
bash fuzz/make_seeds.sh "$build/seeds"

# One target's run: its log, and on a fault its last lines and where its inputs are. Each
# target runs on one processor, so as many run at once as there are jobs.
fuzz_target() {
    local target="$1"
    local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target"
    local log="$build/fuzz_$target.log"
    mkdir -p "$corpus" "$artifacts"
    # Committed regressions, where a target has any (git keeps no empty folder).
    local regress=()
    [ -d "fuzz/regress/$target" ] && regress=("fuzz/regress/$target")
    # The first folder collects new inputs; the seeds and the committed regressions run first.
    # An input taking 10 s is a hang; one allocation of more than 128 MB is a fault too (the
    # checks keep their own images below 16 MB, and nothing else needs so much).
    if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=128 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "$build/seeds/$target" "${regress[@]}" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$target FAILED; inputs in $artifacts/ (commit each to fuzz/regress/$target/)"
        return 1
    fi
}

targets=(picture scene numeric archive)
runs_started=$SECONDS
for target in "${targets[@]}"; do
    echo "fuzz_$target: ${seconds} s"
    rm -f "$build/fuzz_$target.failed"
    { fuzz_target "$target" || touch "$build/fuzz_$target.failed"; } \
        >"$build/fuzz_$target.outcome" 2>&1 &
    # At most DOLVAN_JOBS at once: wait for one to end before starting the next.
    while [ "$(jobs -rp | wc -l)" -ge "$DOLVAN_JOBS" ]; do wait -n || true; done
done
wait
echo "fuzz.sh: the runs took $((SECONDS - runs_started)) s"
failed=()
for target in "${targets[@]}"; do
    cat "$build/fuzz_$target.outcome"
    [ -e "$build/fuzz_$target.failed" ] && failed+=("$target")
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$target.log")"
    echo "fuzz_$target: ${runs:-?} executions"
done

[ ${#failed[@]} -eq 0 ] || { echo "fuzzers that failed: ${failed[*]}" >&2; exit 1; }
