#!/usr/bin/env bash
# Builds libzincaro and every test, then runs the whole suite under Wine.
#   tools/test.sh [BUILD_DIR]     (default: build)
# Then CEF's own unit tests against the engine (tests/cef_unittests/), and
# the production flavour (README: "The production build"): the library
# built against CEF 3.2623's genuine distribution sources, with the suite
# and the demo run through CEF's own C interface, in BUILD_DIR-cef. It needs
# the CEF sources beside the project (../shared/cef-3.2623, or
# ZINC_CEF_SHARED=<folder>); without them both say so and are skipped.
set -euo pipefail
source "$(dirname "$0")/build-common.sh"
build=${1:-$zinc_root/build}

# The Free Pascal compiler the Pascal host is built with (the build would
# prepare it too): here, a package that cannot be had stops the run at once
# and by name.
bash "$zinc_root/tools/bootstrap.sh" --fpc-win32 "$build/fpc-win32"
zinc_build "$build" all -DBUILD_TESTING=ON
"$zinc_root/tools/with-wine.sh" "$build" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The CEF sources: given, beside the project, or beside the main checkout
# when this is a worktree of it.
cef_shared=${ZINC_CEF_SHARED:-}
if [ -z "$cef_shared" ]; then
  for candidate in "$zinc_root/../shared/cef-3.2623" \
      "$(git -C "$zinc_root" rev-parse --path-format=absolute \
           --git-common-dir 2>/dev/null)/../../shared/cef-3.2623"; do
    if [ -d "$candidate/source" ]; then
      cef_shared=$(cd "$candidate" && pwd)
      break
    fi
  done
fi

# CEF's own unit tests against the engine (tests/cef_unittests/): every
# suite of the CEF sources' tests/unittests, checked against the project's
# list of expected failures.
if [ -n "$cef_shared" ] && [ -d "$cef_shared/source/tests/unittests" ]; then
  CEF_SOURCE="$cef_shared/source" "$zinc_root/tools/with-wine.sh" "$build" \
    bash "$zinc_root/tests/cef_unittests/run.sh" "$build"
  # Every method of the engine refuses what CEF's translation refuses; the
  # headers' rule holds against the translation's checks, both ways.
  python3 "$zinc_root/tools/cef_required_args.py" \
    "$cef_shared/source/include" --engine "$zinc_root/engine" --check
  python3 "$zinc_root/tools/cef_required_args.py" \
    "$cef_shared/source/include" --client --engine "$zinc_root/engine" --check
else
  echo "CEF unit tests SKIPPED: no CEF 3.2623 sources with tests/unittests" \
       "at ../shared/cef-3.2623 beside the project"
fi
cef_distribution=$(ls -d "$cef_shared"/cef_binary_3.2623.*_windows32 \
                     2>/dev/null | head -n 1 || true)
if [ -z "$cef_shared" ] || [ -z "$cef_distribution" ] ||
   [ ! -d "$cef_shared/source/libcef_dll" ]; then
  echo "production flavour SKIPPED: no CEF 3.2623 sources (a" \
       "cef_binary_3.2623.*_windows32 distribution and source/) at" \
       "../shared/cef-3.2623 beside the project; set ZINC_CEF_SHARED to" \
       "their folder to run it"
  exit 0
fi

echo "production flavour: $cef_distribution"
cef_build=$build-cef
bash "$zinc_root/tools/bootstrap.sh" --fpc-win32 "$cef_build/fpc-win32"
zinc_build "$cef_build" all -DBUILD_TESTING=ON \
  -DZINC_CEF_ROOT="$cef_distribution" -DZINC_CEF_SOURCES="$cef_shared/source"
cef_build=$(cd "$cef_build" && pwd)
# One Wine prefix serves both flavours.
"$zinc_root/tools/with-wine.sh" "$build" bash -c '
  set -euo pipefail
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
  # The demo under both code pages; it saves its screenshot where it runs.
  for locale in en_US.UTF-8 zh_CN.GBK; do
    run=$1/demo-$locale
    mkdir -p "$run"
    if ! (cd "$run" && LC_ALL=$locale timeout 120 \
            wine "$1/bin/demo_host.exe" >demo.log 2>&1); then
      cat "$run/demo.log"
      echo "demo failed under $locale" >&2
      exit 1
    fi
    echo "demo under $locale: $(tail -n 1 "$run/demo.log")"
  done' _ "$cef_build"
