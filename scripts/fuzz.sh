#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build/fuzz, with the sanitizers) and runs each
# for SECONDS (default 60), at most five at once. Each starts from its corpus in tests/fuzz/<target>/;
# new crash inputs are written there, so the ordinary build replays them from then on. The inputs a
# run finds interesting stay in build/fuzz/corpus/<target>/. Prints the executions per target.
#
#     bash scripts/fuzz.sh [SECONDS]
set -euo pipefail

RUN_SECONDS="${1:-60}"
PARALLEL=5
TARGETS=(Scene Script Prefs ImageHeader Config Strings Animation RasterCache)

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

BUILD="$ROOT/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCHECKPOINT_SANITIZE=ON -DCHECKPOINT_FUZZ=ON -DCHECKPOINT_TESTS=OFF -DCHECKPOINT_BENCHMARKS=OFF
cmake --build "$BUILD" --target fuzzers -- -j6

run_target() {
    local target="$1"
    local work="$BUILD/corpus/$target"
    mkdir -p "$work"
    # The first folder gets the new interesting inputs; the kept corpus is only read, and crash
    # inputs go next to it.
    "$BUILD/tests/fuzz/fuzz_$target" "$work" "$ROOT/tests/fuzz/$target" \
        -max_total_time="$RUN_SECONDS" -max_len=65536 -timeout=20 -rss_limit_mb=2560 \
        -artifact_prefix="$ROOT/tests/fuzz/$target/" -print_final_stats=1 \
        >"$BUILD/$target.log" 2>&1
}

export -f run_target
export BUILD ROOT RUN_SECONDS
status=0
printf '%s\n' "${TARGETS[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_target {}' || status=$?

for target in "${TARGETS[@]}"; do
    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/$target.log" | grep -o '[0-9]*$' || true)
    crashes=$(grep -c 'Test unit written to' "$BUILD/$target.log" || true)
    printf '%-12s executions: %-10s crash inputs written: %s\n' "$target" "${executions:-?}" "$crashes"
done
exit "$status"
