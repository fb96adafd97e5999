#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(cmake g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth duktape-dev googletest fp-compiler libz-mingw-w64-dev)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# A package can be recorded as installed while files of it are gone; put
# those back too.
declare -A needs_file=(
  [g++-mingw-w64-i686-posix]=/usr/bin/i686-w64-mingw32-g++-posix
  [binutils-mingw-w64-i686]=/usr/bin/i686-w64-mingw32-ar
  [duktape-dev]=/usr/share/duktape/duktape.c
  [googletest]=/usr/src/googletest/CMakeLists.txt
)
reinstall=()
for p in "${!needs_file[@]}"; do
  [ -e "${needs_file[$p]}" ] || reinstall+=("$p")
done
if [ ${#reinstall[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get install -y -qq --reinstall --no-install-recommends \
    "${reinstall[@]}" >/dev/null || {
      "${SUDO[@]}" apt-get update -qq
      "${SUDO[@]}" apt-get install -y -qq --reinstall --no-install-recommends \
        "${reinstall[@]}" >/dev/null
    }
fi

[ ${#missing[@]} -eq 0 ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${SUDO[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
