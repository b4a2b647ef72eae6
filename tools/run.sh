#!/usr/bin/env bash
# Installs what building and playing need (not the test tools), builds the player and the demo game,
# and plays: with no arguments the demo pack in a 1024 by 768 window (VoxClient -f=0 -w=1024 -h=768
# <build>/demo/Demo.zpa); with arguments the player gets them as they are, e.g. a pack of your own:
#   bash tools/run.sh                    the demo game
#   bash tools/run.sh PACK.zpa           a pack, full screen at the configured size
#   bash tools/run.sh -f=0 -w=800 -h=600 PACK.zpa
# In the demo, W, A, S, D or the arrows move, the mouse turns the view while its right button is held,
# and Escape quits; crates drop onto the ground, a character raises its arm, a walker crosses to a
# marker, and a speaker's beeps and the scene's music play on the default sound output.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build="${VOX_BUILD_DIR:-$root/build}"
# A tree already built had its packages: it starts without asking dpkg or apt, and the build below only
# checks what changed.
if [ ! -x "$build/src/VoxClient" ]; then
  bash tools/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOX_BUILD_TESTS=OFF -DVOX_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)"
if [ "$#" -eq 0 ]; then
  set -- -f=0 -w=1024 -h=768 "$build/demo/Demo.zpa"
fi
exec "$build/src/VoxClient" "$@"
