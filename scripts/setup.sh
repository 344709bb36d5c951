#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds
# Bramble into build/. Safe to run again: it installs only what is missing
# and rebuilds only what changed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++ pkg-config libuchardet-dev
  qt6-base-dev libqscintilla2-qt6-dev
  libgtest-dev libbenchmark-dev
  openjdk-17-jdk
  xvfb xauth fonts-dejavu-core
  openbox xdotool libxcb1-dev libglib2.0-bin
  poppler-utils
  clang-format
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# BRAMBLE_BUILD_TYPE, when set, chooses the build's type (the package asks
# for Release); otherwise the one build/ was configured with stays.
cmake -S "$here" -B "$here/build" -G Ninja \
  ${BRAMBLE_BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BRAMBLE_BUILD_TYPE"} >/dev/null
cmake --build "$here/build" -j "$(nproc)"
