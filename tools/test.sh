#!/usr/bin/env bash
# Installs what the engine and its tests need, builds it with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the fuzzers of its readers for a bounded time each, and runs the
# whole test suite. This is the README's test command and what CI runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh --tests

build="${VOX_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOX_SANITIZE=ON -DVOX_BUILD_TESTS=ON -DVOX_BUILD_BENCH=ON \
  -DVOX_BUILD_JOBS="$jobs"
cmake --build "$build" -j "$jobs"

# The tests that run threads run once more, at the end, in a build with ThreadSanitizer (which excludes
# the address sanitizer, so a build of its own; only their programs are built). It is built meanwhile
# at the lowest priority, on the cores the fuzzers and the tests leave idle, so it costs the run little
# time and slows neither the fuzzers' figures nor the tests' own.
tsan_build="$build/tsan"
tsan_targets=(Network_Tests Cache_Tests Game_Tests LowLevel_Core_Tests LowLevel_Sound_Tests LowLevel_Movie_Tests
  LowLevel_Graphics_Tests HighLevel_Scene_Tests Platform_Tests Demo_Tests)
export root tsan_build jobs
export tsan_targets_list="${tsan_targets[*]}"
# A session of its own, so that a run ending early stops the whole build with it. Where the kernel
# groups each session's processes and shares the processor between the groups, a process's own nice
# value only counts within its group: the group itself is set to the lowest priority, or the build
# would take half the processor from the tests, whose timed checks then fail on a loaded machine.
setsid bash -c '{ echo 19 > /proc/self/autogroup; } 2>/dev/null || true
  cmake -S "$root" -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOX_SANITIZE_THREAD=ON \
  -DVOX_BUILD_TESTS=ON -DVOX_BUILD_BENCH=OFF -DVOX_BUILD_JOBS="$jobs" &&
  nice -n 19 cmake --build "$tsan_build" -j "$jobs" --target $tsan_targets_list' > "$build/tsan-build.log" 2>&1 &
tsan_build_pid=$!
trap 'kill -- -"$tsan_build_pid" 2>/dev/null || true' EXIT

# The fuzzers of the readers of files and peer data: a project of their own built with clang
# (libFuzzer). Each starts from inputs the engine's own savers write (FuzzSeeds; the script loader's
# from the fixture chunks) and from the inputs kept under tests/Fuzz/corpus/<target>/, and runs for
# an equal share of two and a half minutes (at most 15 seconds each), so that all of them together
# stay within three minutes however many readers there are; any finding fails the run.
fuzz_build="$build/fuzz"
cmake -S tests/Fuzz -B "$fuzz_build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$fuzz_build" -j "$jobs"
corpus="$fuzz_build/corpus"
rm -rf "$corpus"
mkdir -p "$corpus/LuaChunkLoaderFuzz"
"$fuzz_build/FuzzSeeds" "$corpus"
for seed in "$root"/../shared/fixtures/lua50/*.lub "$root"/../shared/fixtures/lua50/model-smoke/*.lub; do
  if [ -f "$seed" ]; then cp -f "$seed" "$corpus/LuaChunkLoaderFuzz/"; fi
done
targets=0
for target_path in "$fuzz_build"/*Fuzz; do
  if [ -f "$target_path" ] && [ -x "$target_path" ]; then targets=$((targets + 1)); fi
done
fuzz_seconds=$((150 / (targets > 0 ? targets : 1)))
if [ "$fuzz_seconds" -gt 15 ]; then fuzz_seconds=15; fi
for target_path in "$fuzz_build"/*Fuzz; do
  if [ ! -f "$target_path" ] || [ ! -x "$target_path" ]; then continue; fi
  target="$(basename "$target_path")"
  mkdir -p "$corpus/$target" "$fuzz_build/findings"
  kept="$root/tests/Fuzz/corpus/$target"
  if [ ! -d "$kept" ]; then kept=""; fi
  if ! (cd "$fuzz_build" && ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
        "$target_path" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="findings/$target-" \
        "$corpus/$target" $kept > "$target.log" 2>&1); then
    tail -n 80 "$fuzz_build/$target.log"
    echo "$target found a fault (input saved in $fuzz_build/findings)"
    exit 1
  fi
  # libFuzzer's last line says "Done N runs in S second(s)"; a run shorter than a second counts as one.
  done_line="$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$fuzz_build/$target.log" | tail -n 1 || true)"
  runs="$(echo "$done_line" | awk '{print $2}')"
  secs="$(echo "$done_line" | awk '{print $5}')"
  if [ -z "$runs" ]; then runs=0; fi
  if [ -z "$secs" ] || [ "$secs" -lt 1 ]; then secs=1; fi
  echo "$target: $runs inputs in $secs s, $((runs / secs)) inputs/s, no finding"
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# System libraries' own leaks (see the file) are not the engine's.
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
cd "$build"
# The drawing tests open OpenGL windows: every test runs on a virtual X display (Xvfb) large enough
# for full-screen switches, drawn by Mesa's llvmpipe.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600

# Any data race or lock-order report in the threaded tests fails the run. ctest gives each test a
# process of its own, so a report belongs to one test.
if ! wait "$tsan_build_pid"; then
  tail -n 80 "$build/tsan-build.log"
  echo "the ThreadSanitizer build failed"
  exit 1
fi
tsan_tests='^(FileManagerTest|LogTest|CriticalSectionTest|HTTPConnectionManagerTest|HTTPRequestTest|CacheNetworkTest'
tsan_tests+='|QBIN[A-Za-z]*Test|NetworkEnvironmentTest|GameManagerEnvironmentTest|SceneParticleCallsTest'
tsan_tests+='|SNDConverterThreadTest|SNDStreamTest|MOVMovie[A-Za-z]*Test|MOVPlayerTest|GFXParticleSystemInstanceTest'
tsan_tests+='|ImageDecodersTest|CameraCaptureTest|DemoGameTest)\.'
(cd "$tsan_build" &&
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp" \
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600 --no-tests=error -R "$tsan_tests")

# Every benchmark program runs once, briefly, under the sanitizers and on a virtual display (the text
# benchmark draws): one that crashes or fails its set-up fails the run. Their figures mean nothing
# here (tools/bench.sh measures), so they run side by side, one display for all.
bench_paths=()
for bench_path in "$build"/bench/*Bench; do
  if [ -f "$bench_path" ] && [ -x "$bench_path" ]; then bench_paths+=("$bench_path"); fi
done
if [ ${#bench_paths[@]} -ne 0 ]; then
  printf '%s\0' "${bench_paths[@]}" | xvfb-run -a -s "-screen 0 1280x1024x24" xargs -0 -n 1 -P "$jobs" bash -c '
    name="$(basename "$1")"
    if ! "$1" --benchmark_min_time=0.01 > "$name.log" 2>&1 || grep -q "ERROR OCCURRED" "$name.log"; then
      tail -n 60 "$name.log"
      echo "$name failed"
      exit 1
    fi
    echo "$name ran"' run_bench
fi
