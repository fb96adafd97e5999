#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine; each prints its ratio to a
# baseline measured in the same run, and its goal.
#   tools/bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" \
      >/dev/null
cmake --build "$build" -j "$(nproc)" --target benchmarks
"$root/tools/with-wine.sh" "$build" bash -c '
  for b in "$0"/bin/bench_*.exe; do wine "$b"; done' "$build"
