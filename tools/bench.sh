#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine; each prints its ratio to a
# baseline measured in the same run, and its goal, and exits 1 when it
# missed one.
#   tools/bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

# Exits non-zero when any goal was missed (every benchmark still runs); CI
# does not run it.
zinc_build "$build" benchmarks
"$zinc_root/tools/with-wine.sh" "$build" bash -c '
  status=0
  for b in "$0"/bin/bench_*.exe; do wine "$b" || status=1; done
  exit $status' "$build"
