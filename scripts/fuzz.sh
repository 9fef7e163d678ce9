#!/usr/bin/env bash
# Fuzzes every reader of outside input: builds the targets of fuzz/ with
# clang and libFuzzer (address and undefined-behaviour sanitizers on) into
# build-fuzz/ and runs each for SECONDS (default 60) on its corpus and the
# dictionary. New inputs go to build-fuzz/new-corpus/<target>, crash inputs
# to build-fuzz/crashes/<target>/.
#
#   scripts/fuzz.sh [SECONDS]
#
# FUZZ_TARGETS="number bus" runs only those; FUZZ_PARALLEL=1 runs the
# targets side by side instead of one after the other; FUZZ_LOG_DIR=dir
# writes each target's output to dir/<target>.log instead of the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}
targets=${FUZZ_TARGETS:-"data_file settings calibration number text_file bus"}
scratch=$build/new-corpus
crashes=$build/crashes

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags="$flags -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DREDOX_FUZZ=ON -DREDOX_BUILD_TESTS=OFF -DREDOX_BUILD_BENCH=OFF \
  >/dev/null
programs=()
for t in $targets; do programs+=("fuzz_$t"); done
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Qt and fontconfig are not built with the sanitizer: their caches held
# until exit are not leaks of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The settings and calibration targets save files, which syncs them to
# disk; in memory a sync costs nothing and the fuzzers run several times
# faster.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=${TMPDIR:-/dev/shm}; fi

run() {
  local t=$1
  mkdir -p "$scratch/$t" "$crashes/$t"
  "$build/bin/fuzz_$t" "$scratch/$t" "fuzz/corpus/$t" -dict=fuzz/redoxlab.dict \
    -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=4096 \
    -max_len=16384 -artifact_prefix="$crashes/$t/"
}

status=0
if [[ -n ${FUZZ_LOG_DIR:-} ]]; then mkdir -p "$FUZZ_LOG_DIR"; fi
pids=()
for t in $targets; do
  if [[ -n ${FUZZ_LOG_DIR:-} ]]; then
    if [[ ${FUZZ_PARALLEL:-0} == 1 ]]; then
      run "$t" >"$FUZZ_LOG_DIR/$t.log" 2>&1 &
      pids+=($!)
    else
      run "$t" >"$FUZZ_LOG_DIR/$t.log" 2>&1 || status=1
    fi
  elif [[ ${FUZZ_PARALLEL:-0} == 1 ]]; then
    run "$t" &
    pids+=($!)
  else
    run "$t" || status=1
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

cat <<EOT

New inputs are in $scratch/<target>, crash inputs in $crashes/<target>/.
To fold into a corpus only the new inputs that reach new code (the named
cases already there stay as they are):
  $build/bin/fuzz_<target> -merge=1 fuzz/corpus/<target> $scratch/<target>
A crash, once mended, goes into fuzz/corpus/<target> under a name that says
what it was, so that the normal test run replays it.
EOT
exit $status
