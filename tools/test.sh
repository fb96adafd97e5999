#!/usr/bin/env bash
# Builds libzincaro and every test, then runs the whole suite under Wine.
#   tools/test.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

zinc_build "$build" all -DBUILD_TESTING=ON
"$zinc_root/tools/with-wine.sh" "$build" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
