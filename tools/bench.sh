#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and runs them (all, or those named), each to its end:
# a program that fails does not stop the others, and the script fails at the end. Each case runs
# VOX_BENCH_REPETITIONS times (6 by default) and its mean, median and spread are printed; the
# side-by-side cases print the engine's time over the baseline's as "time engine/baseline". Without a
# display every program runs on a virtual one, since most of them draw. Each program's results are
# kept in <build>/<program>.json too, and the table of docs/benchmarks.md is then written from the
# latest results of every program in the build, with the goals of tools/bench-goals.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh --tests

build="${VOX_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOX_BUILD_TESTS=OFF -DVOX_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
repetitions="${VOX_BENCH_REPETITIONS:-6}"
failed=()
for b in "$build"/bench/*Bench; do
  name="$(basename "$b")"
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  run=("$b")
  if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1024x24" "$b"); fi
  # A case whose set-up fails is reported by the library without failing the program.
  if ! "${run[@]}" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
       --benchmark_out="$build/$name.json" --benchmark_out_format=json | tee "$build/$name.log" ||
     grep -q "ERROR OCCURRED" "$build/$name.log"; then
    failed+=("$name")
  fi
done
bash tools/bench-table.sh "$build" tools/bench-goals.txt docs/benchmarks.md
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
