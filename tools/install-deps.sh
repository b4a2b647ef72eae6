#!/usr/bin/env bash
# Installs every Debian package the engine needs to build, test and run. Safe to run again: it only
# asks apt for what is missing, and refreshes the package lists first when it has to.
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the fuzzer of the script loader (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
  # the script interpreter
  liblua5.1-0-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
