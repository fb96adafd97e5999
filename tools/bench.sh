#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine; each prints its ratio to a
# baseline measured in the same run, with its spread and its goal, checks
# the results of what it timed, and exits 1 when it missed a goal or a
# result was wrong.
#   tools/bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

# Exits non-zero when any goal was missed or any result was wrong (every
# benchmark still runs), and names the benchmarks that failed; CI does not
# run it.
zinc_build "$build" benchmarks
"$zinc_root/tools/with-wine.sh" "$build" bash -c '
  failed=()
  for b in "$0"/bin/bench_*.exe; do
    wine "$b" || failed+=("$(basename "$b")")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "missed a goal or gave a wrong result: ${failed[*]}"
    exit 1
  fi' "$build"
