#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
# A new build folder gets Ninja, which starts a program's sources while the
# libraries it links are still being built; a folder configured before keeps
# its generator, since CMake cannot change it in place.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
generator=()
if [[ ! -f $BUILD_DIR/CMakeCache.txt ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
