#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Safe to run again: it only installs what is missing.
#   tools/bootstrap.sh
#   tools/bootstrap.sh --fpc-win32 DIR
# The second form prepares, in DIR (a folder of the build), the Free Pascal
# compiler for i386-win32 and the RTL units a Windows host needs, once.
set -euo pipefail

packages=(cmake g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth duktape-dev googletest fp-compiler libz-mingw-w64-dev)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

# Debian has no Free Pascal units for win32, and installing the i386
# compiler would take the amd64 one and the build toolchain away. So the
# i386 compiler (a static binary) and the RTL sources are downloaded as
# Debian packages and unpacked into DIR, never installed, and the RTL units
# are compiled there with ppc386 -Twin32. DIR/ppc386-win32 then compiles a
# program for Windows: ppc386-win32 [OPTIONS] PROGRAM.pas. A second run
# with everything in place does nothing.
fpc_packages=(fp-compiler-3.2.2:i386 fpc-source-3.2.2)
# The RTL units, each after those it needs: the system unit, the start-up
# code and resources every win32 program links, the Windows API.
fpc_units=(win32/system.pp objpas/objpas.pp win32/sysinitpas.pp
           inc/fpintres.pp win32/windows.pp)

fpc_download() {
  (cd "$1" && apt-get download -qq "$2" >/dev/null 2>&1)
}

fpc_win32() {
  local dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  local stamp="$dir/ready" want
  want="packages: ${fpc_packages[*]}; units: ${fpc_units[*]}"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] &&
     [ -x "$dir/ppc386-win32" ]; then
    touch "$stamp" # for the build, which depends on it
    return 0
  fi
  rm -rf "$dir/debs" "$dir/root" "$dir/units" "$stamp"
  mkdir -p "$dir/debs" "$dir/units"
  local p
  for p in "${fpc_packages[@]}"; do
    fpc_download "$dir/debs" "$p" && continue
    # The package lists may be missing or old (or lack i386): read them
    # once more, then try again.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      "${SUDO[@]}" dpkg --add-architecture i386 || true
    fi
    "${SUDO[@]}" apt-get update -qq >/dev/null 2>&1 || true
    fpc_download "$dir/debs" "$p" || {
      echo "bootstrap: cannot download the Debian package $p, which the" \
           "Pascal host of the tests is built with; check that apt can" \
           "reach Debian and that the i386 architecture is enabled" \
           "(dpkg --add-architecture i386; apt-get update)" >&2
      exit 1
    }
  done
  # The compiler whole; of the sources, only the RTL's.
  mkdir -p "$dir/root"
  dpkg-deb -x "$dir"/debs/fp-compiler-*.deb "$dir/root"
  dpkg-deb --fsys-tarfile "$dir"/debs/fpc-source-*.deb |
    tar -x -C "$dir/root" --wildcards './usr/share/fpcsrc/*/rtl/*'
  rm -rf "$dir/debs"
  local ppc rtl
  ppc=$(ls "$dir"/root/usr/lib/i386-linux-gnu/fpc/*/ppc386 2>/dev/null |
        head -n 1 || true)
  rtl=$(ls -d "$dir"/root/usr/share/fpcsrc/*/rtl 2>/dev/null |
        head -n 1 || true)
  if [ -z "$ppc" ] || [ -z "$rtl" ]; then
    echo "bootstrap: no ppc386 in fp-compiler-3.2.2:i386 or no rtl/ in" \
         "fpc-source-3.2.2 where they were expected" >&2
    exit 1
  fi
  local includes=(-Fi"$rtl/inc" -Fi"$rtl/i386" -Fi"$rtl/win" -Fi"$rtl/win32"
                  -Fi"$rtl/objpas" -Fi"$rtl/win/wininc")
  local unit flags
  for unit in "${fpc_units[@]}"; do
    flags=()
    # The system unit is compiled as the system unit, as the RTL's own
    # makefile does.
    [ "$unit" = win32/system.pp ] && flags=(-Us -Sg)
    if ! "$ppc" -n -Twin32 -Pi386 -vew "${flags[@]}" "${includes[@]}" \
           -Fu"$dir/units" -FU"$dir/units" "$rtl/$unit" \
           >"$dir/units/build.log" 2>&1; then
      cat "$dir/units/build.log" >&2
      echo "bootstrap: the win32 RTL unit $unit did not compile" >&2
      exit 1
    fi
  done
  {
    echo '#!/bin/sh'
    echo '# Free Pascal for i386-win32 with the RTL units of this folder, made'
    echo '# by tools/bootstrap.sh --fpc-win32; it reads no configuration file.'
    echo 'here=$(cd "$(dirname "$0")" && pwd)'
    echo "exec \"\$here/${ppc#"$dir/"}\" -n -Twin32 -Pi386 -Fu\"\$here/units\" \"\$@\""
  } >"$dir/ppc386-win32"
  chmod +x "$dir/ppc386-win32"
  echo "$want" >"$stamp"
}

if [ "${1:-}" = --fpc-win32 ]; then
  fpc_win32 "${2:?usage: tools/bootstrap.sh --fpc-win32 DIR}"
  exit 0
fi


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
