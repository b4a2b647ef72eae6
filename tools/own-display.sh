#!/usr/bin/env bash
# Runs a command on a display of its own: a private Xvfb server on a display number the server picks
# itself, so that tests which take the keyboard focus never share it with tests running beside them.
# The test build runs the input tests through it (tests/CMakeLists.txt).
set -uo pipefail

dir="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
pid=$!
number=""
read -r number < "$dir/display"
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi

DISPLAY=":$number" "$@"
