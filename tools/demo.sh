#!/usr/bin/env bash
# Builds libzincaro and the demo host, then runs the demo under Wine.
#   tools/demo.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

zinc_build "$build" demo_host
build=$(cd "$build" && pwd)
# The demo saves its screenshot in the folder it runs in.
cd "$build"
"$zinc_root/tools/with-wine.sh" "$build" wine "$build/bin/demo_host.exe" \
  | tee "$build/demo-transcript.txt"
echo "screenshot: $build/demo-screenshot.bmp"
echo "transcript: $build/demo-transcript.txt"
