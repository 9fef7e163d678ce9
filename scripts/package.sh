#!/usr/bin/env bash
# Builds the release program in build-package/ (apart from the test build) and
# makes redoxlab_<version>_<arch>.deb there with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-package}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DREDOX_BUILD_TESTS=OFF \
      -DREDOX_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/redoxlab_*.deb
