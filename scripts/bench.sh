#!/usr/bin/env bash
# Builds the desktop benchmarks (release preset) and runs them; extra arguments go to checkpoint_bench
# (such as --benchmark_filter=Idle). Writes build/bench/results.json with the commit measured and
# whether the tree had changes beside it, and prints the table.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configure_and_build release checkpoint_bench

commit="$(git -C "$ROOT" rev-parse HEAD 2>/dev/null || echo unknown)"
dirty=false
[ -n "$(git -C "$ROOT" status --porcelain 2>/dev/null)" ] && dirty=true
out="$ROOT/build/bench"
mkdir -p "$out"
"$ROOT/build/release/bench/checkpoint_bench" --benchmark_out="$out/results.json" --benchmark_out_format=json \
    --benchmark_context="commit=$commit,dirty=$dirty" "$@"
echo "written to $out/results.json (commit $commit, changes beside it: $dirty)"
