#!/usr/bin/env bash
# Installs what the engine needs, builds it with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs the whole test suite. This is the README's test command and what CI runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

build="${VOX_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOX_SANITIZE=ON -DVOX_BUILD_TESTS=ON -DVOX_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
