#!/usr/bin/env bash
# Builds the benchmarks in an optimised build and runs them (all, or those named).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

build="${VOX_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOX_BUILD_TESTS=OFF -DVOX_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/*Bench; do
  if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx "$(basename "$b")"; then "$b"; fi
done
