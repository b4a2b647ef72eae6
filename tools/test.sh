#!/usr/bin/env bash
# Installs what the engine needs, builds it with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the script loader's fuzzer for a bounded time, and runs the whole test suite. This is the README's
# test command and what CI runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

build="${VOX_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOX_SANITIZE=ON -DVOX_BUILD_TESTS=ON -DVOX_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

# The script loader's fuzzer: a project of its own built with clang (libFuzzer), seeded with the
# fixture chunks, run for 60 seconds; any finding fails the run.
fuzz_build="$build/fuzz"
cmake -S tests/Fuzz -B "$fuzz_build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$fuzz_build" -j "$jobs"
corpus="$fuzz_build/corpus"
mkdir -p "$corpus"
for seed in "$root"/../shared/fixtures/lua50/*.lub "$root"/../shared/fixtures/lua50/model-smoke/*.lub; do
  if [ -f "$seed" ]; then cp -f "$seed" "$corpus/"; fi
done
if ! (cd "$fuzz_build" && ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
      ./LuaChunkLoaderFuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 "$corpus" > fuzz.log 2>&1); then
  tail -n 80 "$fuzz_build/fuzz.log"
  echo "LuaChunkLoaderFuzz found a fault (input saved in $fuzz_build)"
  exit 1
fi
echo "LuaChunkLoaderFuzz: $(grep -E '^Done [0-9]+ runs' "$fuzz_build/fuzz.log" | tail -n 1), no finding"

# The sound decoders' fuzzer (VAG, Ogg Vorbis, SampleLoad's checks on OpenAL's null output), seeded
# with tests/Fuzz/SoundDecodersSeeds (its past findings among them), run for 20 seconds.
sound_corpus="$fuzz_build/sound-corpus"
mkdir -p "$sound_corpus"
cp -f "$root"/tests/Fuzz/SoundDecodersSeeds/* "$sound_corpus/"
if ! (cd "$fuzz_build" && ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
      ./SoundDecodersFuzz -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -max_len=65536 "$sound_corpus" \
      > sound-fuzz.log 2>&1); then
  grep -v '^AL lib' "$fuzz_build/sound-fuzz.log" | tail -n 80
  echo "SoundDecodersFuzz found a fault (input saved in $fuzz_build)"
  exit 1
fi
echo "SoundDecodersFuzz: $(grep -E '^Done [0-9]+ runs' "$fuzz_build/sound-fuzz.log" | tail -n 1), no finding"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# System libraries' own leaks (see the file) are not the engine's.
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
