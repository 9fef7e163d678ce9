#!/usr/bin/env bash
# Installs what building, running and testing redoxlab needs on Debian 12.
# Safe to run again: it only asks apt for what is missing.
# No compiler cache: a new machine has nothing cached, and the build shares
# precompiled headers instead (cmake/Precompiled.cmake); where ccache is
# installed anyway the build uses it in their place.
set -euo pipefail
packages=(cmake g++ make ninja-build lld qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core librsvg2-bin
          desktop-file-utils shared-mime-info dpkg-dev zlib1g-dev libpng-dev libgsl-dev pkg-config)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
