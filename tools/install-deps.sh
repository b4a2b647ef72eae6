#!/usr/bin/env bash
# Installs every Debian package the engine needs to build, test and run. Safe to run again: it only
# asks apt for what is missing, and refreshes the package lists first when it has to.
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # locale data for the locale-independence tests
  locales
  # checksums, decompression and code signing (openssl makes the signing tests' certificates);
  # the system's crypt library gives the MD5-crypt form
  zlib1g-dev libucl-dev libssl-dev openssl libcrypt-dev
  # physics
  libode-dev
  # the reference XML library of the XML benchmark (linked into that benchmark only)
  libpugixml-dev
  # the fuzzer of the script loader (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
  # the kernel's start-and-stop program also runs under valgrind
  valgrind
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
  # OpenGL: the headers of the device's GL back end, and Mesa's llvmpipe with a virtual X display
  # for the drawing and input tests
  libgl-dev libgl1-mesa-dri xvfb xauth
  # sound output (OpenAL Soft with freealut's file-image loader), the Ogg Vorbis decoder and the
  # encoder of microphone recordings (libvorbisenc, which libvorbis-dev brings; the tests make their
  # Ogg data with it too)
  libopenal-dev libalut-dev libogg-dev libvorbis-dev
  # movies: the Theora decoder (and its encoder, with which the tests make their clips)
  libtheora-dev
  # the HUD's web views: WebKitGTK's headers (the engine loads the library at the first web view, so
  # the player runs without it)
  libwebkit2gtk-4.1-dev
)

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
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 locale not made; its test will be skipped"
fi
