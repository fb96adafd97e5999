#!/usr/bin/env bash
# Builds libzincaro and every test, then runs the whole suite under Wine.
#   tools/test.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" \
      -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
"$root/tools/with-wine.sh" "$build" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
