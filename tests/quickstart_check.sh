#!/usr/bin/env bash
# Runs the quick start of docs/quickstart.md against the loopback server and
# checks that it did each of its steps; then without a URL, on the page it
# serves from memory.
#   tests/quickstart_check.sh QUICKSTART_EXE PORTS_FILE
set -euo pipefail
exe=$1
ports=${2#Z:}
port=$(sed -n 's/^http=\([0-9]*\).*/\1/p' "$ports")
out=$("$(dirname "$0")/../cmake/wine-run.sh" "$exe" "http://127.0.0.1:$port/net/page")
echo "$out"
grep -q '^captured [1-9][0-9]* bytes, status 200: <html>' <<<"$out"
grep -q '^document.title is "script ran"' <<<"$out"
grep -q '^done' <<<"$out"
# Without a URL: the page it serves from its own memory.
out=$("$(dirname "$0")/../cmake/wine-run.sh" "$exe")
echo "$out"
grep -q '^captured [1-9][0-9]* bytes, status 200: <html>' <<<"$out"
grep -q '^document.title is "served from memory"' <<<"$out"
grep -q '^done' <<<"$out"
