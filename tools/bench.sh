#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine; each prints its ratio to a
# baseline measured in the same run, and its goal.
#   tools/bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

zinc_build "$build" benchmarks
"$zinc_root/tools/with-wine.sh" "$build" bash -c '
  for b in "$0"/bin/bench_*.exe; do wine "$b" || true; done' "$build"
