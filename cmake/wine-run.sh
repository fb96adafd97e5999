#!/usr/bin/env bash
# Runs a Windows program under Wine with the build folder's own prefix.
# tools/with-wine.sh sets WINEPREFIX and DISPLAY for a whole run; when it is
# absent (a single program started by hand) a prefix next to the program is
# used.
set -e
: "${WINEPREFIX:=$(cd "$(dirname "$1")/.." && pwd)/wineprefix}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
