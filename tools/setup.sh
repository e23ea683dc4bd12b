#!/usr/bin/env bash
# Installs the Debian packages the course needs (when missing), then configures
# and builds it in build/. Used by run.sh and, with -DBUILD_TESTING=ON, by test.sh;
# the arguments are passed to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libtomlplusplus-dev libjpeg-dev
          qt6-translations-l10n libbenchmark-dev libxcb1-dev libxcb-damage0-dev xvfb dpkg-dev file)
if [[ " $* " == *" -DBUILD_TESTING=ON "* ]]; then
  packages+=(qt6-svg-dev libhunspell-dev hunspell-uk desktop-file-utils appstream)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
