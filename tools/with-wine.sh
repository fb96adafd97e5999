#!/usr/bin/env bash
# Runs a command with a display and a Wine prefix for the Windows programs of
# one build folder: starts Xvfb on a free display, makes the prefix once,
# keeps one wineserver alive for the whole command, and stops both after.
#   tools/with-wine.sh BUILD_DIR COMMAND...
set -euo pipefail
build_dir=$(cd "$1" && pwd); shift

export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to a pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
fi
wineserver -p
# Xvfb runs no window manager, so Wine's X11 driver would wait two seconds
# on every top-level window it hides or destroys for a window manager to say
# the window went; windows Wine does not hand to a window manager end at
# once. Set in the prefix once.
if ! grep -qs '"Managed"="N"' "$WINEPREFIX/user.reg"; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1 </dev/null || true
fi
# The first program of a session starts Wine's background services; start
# them here, away from the caller's output, so that they never hold a test
# runner's pipes open.
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
"$@"
