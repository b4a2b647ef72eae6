#!/usr/bin/env bash
# Follows README.md's "make a game of your own" example as a newcomer would: the commands between its
# marked lines run as they stand, one by one, in an empty folder where `demo` and `build` are the
# clone's. The last one plays the game made; it has to keep playing until its user's script has logged
# its first line, then asked to quit with SIGTERM it has to exit with 0 (SIGINT would not do: a
# background job of a script starts with it ignored, and the player leaves it so).
#   readme-example.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source_dir="$1"
build_dir="$2"

work="$(mktemp -d)"
player_pid=""
cleanup() {
  if [ -n "$player_pid" ]; then
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The example is the indented lines between the two marks.
mapfile -t lines < <(sed -n '/<!-- own game: begin -->/,/<!-- own game: end -->/p' "$source_dir/README.md" |
  sed -n 's/^    //p')
if [ "${#lines[@]}" -lt 2 ]; then
  echo "README.md holds no marked example"
  exit 1
fi
# In a sanitized build, system libraries' own leaks (see the file) are not the engine's.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source_dir/tools/lsan.supp}"
ln -s "$source_dir/demo" "$work/demo"
ln -s "$build_dir" "$work/build"
cd "$work"
# The player's per-user folder, where its log goes.
export XDG_DATA_HOME="$work/data"
log="$XDG_DATA_HOME/Morvast/Player/VoxClient.log"
# The game's music and beeps go to OpenAL Soft's null output.
printf '[general]\ndrivers = null\n' > "$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

last=$((${#lines[@]} - 1))
for ((i = 0; i < last; i++)); do
  echo "+ ${lines[i]}"
  bash -c "${lines[i]}"
done

play="${lines[last]}"
case "$play" in
  "build/src/VoxClient "*) ;;
  *) echo "the example's last command does not play the game: $play"; exit 1 ;;
esac
echo "+ $play"
bash -c "exec $play" &
player_pid=$!
# Under the sanitizers on a loaded machine the first frames take a while: up to two minutes.
running=0
for ((i = 0; i < 1200; i++)); do
  if grep -q "Demo: W, A, S, D" "$log" 2>/dev/null; then running=1; break; fi
  if ! kill -0 "$player_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ "$running" -ne 1 ]; then
  echo "the game made did not start playing; its log:"
  cat "$log" 2>/dev/null || true
  exit 1
fi
# A few seconds of frames more, then the quit a system's shut-down asks.
sleep 3
if ! kill -TERM "$player_pid" 2>/dev/null; then
  echo "the player ended by itself; its log:"
  cat "$log"
  exit 1
fi
status=0
wait "$player_pid" || status=$?
player_pid=""
if [ "$status" -ne 0 ]; then
  echo "the player exited with $status after SIGTERM; its log:"
  cat "$log"
  exit 1
fi
echo "the README's example made a game that plays"
