#!/usr/bin/env bash
# Builds libzincaro and the demo host, then runs the demo under Wine.
#   tools/demo.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/tools/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" \
      >/dev/null
cmake --build "$build" -j "$(nproc)" --target demo_host
"$root/tools/with-wine.sh" "$build" wine "$build/bin/demo_host.exe"
