#!/usr/bin/env bash
# Installs the Debian packages the engine needs. With no argument: what building the player, its
# tools and the demo game, and playing, need. With --tests: those and the test and benchmark tools
# (tools/test.sh and tools/bench.sh ask for them). Safe to run again: it only asks apt for what is
# missing, and refreshes the package lists first when it has to.
#   bash tools/install-deps.sh            build and play
#   bash tools/install-deps.sh --tests    build, play, test and measure
set -euo pipefail

with_tests=0
case "${1:-}" in
  "") ;;
  --tests) with_tests=1 ;;
  *) echo "usage: install-deps.sh [--tests]" >&2; exit 2 ;;
esac

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # checksums, decompression and code signing
  zlib1g-dev libucl-dev libssl-dev
  # physics
  libode-dev
  # the script interpreter
  liblua5.1-0-dev
  # image encoding and decoding (libjpeg-turbo)
  libjpeg-dev
  # the platform layer's window system (windows, OpenGL contexts, clipboard, screen saver, keyboard,
  # mouse and joysticks)
  libsdl2-dev
  # Xlib, around the GLX calls of the platform layer's pixel buffers
  libx11-dev
  # the platform layer's HID access (the Wiimote), hidapi over hidraw
  libhidapi-dev
  # the platform layer's cameras (V4L2 through libv4l2, which converts every camera format to BGR24)
  libv4l-dev
  # OpenGL: the headers of the device's GL back end and Mesa's drivers; a virtual X display, on which
  # the build writes the demo game when it has no display of its own (its materials need a GL device)
  libgl-dev libgl1-mesa-dri xvfb xauth
  # sound output (OpenAL Soft with freealut's file-image loader), the Ogg Vorbis decoder and the
  # encoder of microphone recordings and of the demo's sounds (libvorbisenc, which libvorbis-dev brings)
  libopenal-dev libalut-dev libogg-dev libvorbis-dev
  # movies: the Theora decoder, and the encoder of the demo's clip
  libtheora-dev
  # the HUD's web views: WebKitGTK's headers (the engine loads the library at the first web view, so
  # the player runs without it)
  libwebkit2gtk-4.1-dev
)

test_packages=(
  # the test and benchmark frameworks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # locale data for the locale-independence tests
  locales
  # the signing tests make their certificates with the openssl program
  openssl
  # the reference XML library of the XML benchmark (linked into that benchmark only)
  libpugixml-dev
  # the fuzzers of the readers (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
  # the kernel's start-and-stop program also runs under valgrind
  valgrind
  # a faster linker for the many large sanitized test programs (the build uses it when installed)
  lld
  # the XTest extension, through which the window tests press the X server's own pointer and keys
  libxtst-dev
)
if [ "$with_tests" -eq 1 ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -ne 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal mark is a comma, so the tests can show that number texts do not follow the
# process locale.
if [ "$with_tests" -eq 1 ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 locale not made; its test will be skipped"
fi
