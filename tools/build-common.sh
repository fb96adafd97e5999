# Sourced by the tools: installs what the build needs, then configures and
# builds one build folder.
#   zinc_build BUILD_DIR [TARGET] [CMAKE_ARGS...]
zinc_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

zinc_build() {
  local build=$1 target=${2:-all}
  shift $(( $# < 2 ? $# : 2 ))
  bash "$zinc_root/tools/bootstrap.sh"
  cmake -S "$zinc_root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$zinc_root/cmake/toolchain-mingw32.cmake" \
        "$@" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "$target"
}
