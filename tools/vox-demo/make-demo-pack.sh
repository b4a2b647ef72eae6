#!/usr/bin/env bash
# The build's step that makes the demo pack: vox-demo writes the game described by demo/DemoGame.txt
# into OUT/src (the list of files it wrote goes to OUT/written.txt), then vox-pack packs it into
# OUT/Demo.zpa. The builder opens a graphics device (materials hold their
# textures), which needs a display: without one it runs on a private Xvfb display.
#   make-demo-pack.sh VOX-DEMO VOX-PACK DEMO_FOLDER OUT_FOLDER
set -euo pipefail
builder="$1"
packer="$2"
sources="$3"
out="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -rf "$out/src"
mkdir -p "$out"
if [ -n "${DISPLAY:-}" ]; then
  "$builder" "$sources/DemoGame.txt" "$out/src" > "$out/written.txt"
else
  bash "$here/../own-display.sh" "$builder" "$sources/DemoGame.txt" "$out/src" > "$out/written.txt"
fi
"$packer" build "$out/src" "$out/Demo.zpa"
