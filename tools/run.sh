#!/usr/bin/env bash
# Installs what the engine needs, builds the player and runs it on the project's demo content.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

build="${VOX_BUILD_DIR:-$root/build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOX_BUILD_TESTS=OFF -DVOX_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
"$build/src/VoxClient" "$@"
