#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
#   scripts/test.sh              into build/ (or $BUILD_DIR), as CI runs it
#   scripts/test.sh --sanitize   into build-asan/ with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, every finding fatal
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [[ ${1:-} == --sanitize ]]; then
  export BUILD_DIR=${BUILD_DIR:-build-asan}
  bash scripts/build.sh -DREDOX_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # Leaks are looked for; what Qt's font and platform libraries keep until
  # exit is listed in the suppressions file, nothing of the program's own.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizer-leaks.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  # A new build folder, as a fresh clone on CI has, keeps only line tables for
  # debugging: enough for a backtrace of a failed test, and a third less
  # compile time than full debug information. A folder configured before
  # keeps its flags.
  if [[ -f ${BUILD_DIR:-build}/CMakeCache.txt ]]; then
    bash scripts/build.sh
  else
    bash scripts/build.sh -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  fi
fi
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 300
