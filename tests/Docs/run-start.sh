#!/usr/bin/env bash
# tools/run.sh, the README's play command, on a tree already built starts the player at once: no
# dpkg or apt call, only the build's check that nothing changed; with no arguments the player gets
# the demo pack in a window, with arguments those. On a tree not built yet it installs only what
# building and playing need: none of the test tools. Stand-ins for dpkg-query, dpkg and apt-get log
# their calls (and install nothing), a player script logs its arguments.
#   run-start.sh SOURCE_FOLDER
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/project"
# Only the lists' refresh succeeds: a failed install ends run.sh before it would build.
for tool in dpkg-query dpkg apt-get sudo localedef; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n[ "$1" = update ]\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
# A built tree: an empty project's build, and a player that says what it was given.
printf 'cmake_minimum_required(VERSION 3.16)\nproject(Empty NONE)\n' > "$work/project/CMakeLists.txt"
cmake -S "$work/project" -B "$work/build" -G Ninja > /dev/null
mkdir -p "$work/build/src"
printf '#!/bin/sh\necho "player $*"\n' > "$work/build/src/VoxClient"
chmod +x "$work/build/src/VoxClient"

run() { PATH="$work/bin:$PATH" VOX_BUILD_DIR="$work/build" bash "$source_dir/tools/run.sh" "$@" 2>&1 | tail -n 1; }

played="$(run || true)"
[ "$played" = "player -f=0 -w=1024 -h=768 $work/build/demo/Demo.zpa" ] || { echo "the demo was not played: $played"; exit 1; }
played="$(run -f=0 PACK.zpa || true)"
[ "$played" = "player -f=0 PACK.zpa" ] || { echo "the arguments were not passed: $played"; exit 1; }
if [ -e "$work/calls" ]; then
  echo "a built tree still asked the package tools:"
  cat "$work/calls"
  exit 1
fi

# Not built: the install runs (and fails here, as apt-get stands in), asking for no test tool.
rm -rf "$work/build/src"
run > /dev/null || true
grep -q "^apt-get install .*libsdl2-dev" "$work/calls" || { echo "an unbuilt tree installed nothing:"; cat "$work/calls"; exit 1; }
if grep "^apt-get install" "$work/calls" | grep -qwE "googletest|libgtest-dev|libbenchmark-dev|valgrind|clang|libpugixml-dev"; then
  echo "playing installed test tools:"
  grep "^apt-get install" "$work/calls"
  exit 1
fi
echo "run.sh starts a built tree without the package tools and installs no test tool to play"
