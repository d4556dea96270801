#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test, then the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, then every fuzz target for a bounded time.
#   FUZZ_SECONDS   seconds per fuzz target (default 30)
#   SKIP_ASAN=1    skip the sanitizer build (local use only)
#   SKIP_FUZZ=1    skip the fuzz build (local use only)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

./scripts/setup.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
./scripts/check_packages.sh build
cmake --build build -j"$JOBS"
echo "== tests"
(cd build && ctest --output-on-failure -j"$JOBS")

if [ -d build/bench ]; then
  echo "== benchmark smoke run"
  for b in build/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    "$b" --benchmark_min_time=0.01 >/dev/null
  done
fi

if [ "${SKIP_ASAN:-0}" != 1 ]; then
  echo "== build (ASan + UBSan)"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVXR_SANITIZE=ON -DVXR_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$JOBS"
  echo "== tests (ASan + UBSan)"
  (cd build-asan && ctest --output-on-failure -j"$JOBS")
fi

if [ "${SKIP_FUZZ:-0}" != 1 ] && ls fuzz/fuzz_*.cmake >/dev/null 2>&1; then
  echo "== build (libFuzzer)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVXR_BUILD_FUZZ=ON -DVXR_BUILD_TESTS=OFF -DVXR_BUILD_BENCH=OFF -DVXR_BUILD_APP=OFF >/dev/null
  ./scripts/check_packages.sh build-fuzz
  cmake --build build-fuzz -j"$JOBS"
  echo "== fuzz"
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$ROOT/build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "$ROOT/fuzz/seeds/$name" ] && seeds+=("$ROOT/fuzz/seeds/$name")
    echo "-- $name"
    ASAN_OPTIONS=detect_leaks=1 "$f" -max_total_time="${FUZZ_SECONDS:-30}" -rss_limit_mb=2048 \
      -print_final_stats=0 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
    test "${PIPESTATUS[0]}" -eq 0
  done
fi
echo "== all green"
