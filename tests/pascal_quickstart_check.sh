#!/usr/bin/env bash
# Runs the Pascal quick start of docs/pascal.md (examples/quickstart_host.pas
# built with the generated unit) on the loopback server's page that sets
# cookies, under one ANSI code page, and checks the lines it prints: both
# evaluations, the title the page event reports (with characters beyond
# ASCII, which must come out in that code page), the native function's
# argument and result, the cookie listing, and the exit code.
#   tests/pascal_quickstart_check.sh EXE PORTS_FILE CODEPAGE
set -euo pipefail
exe=$1
ports=${2#Z:}
codepage=$3
port=$(sed -n 's/^http=\([0-9]*\).*/\1/p' "$ports")
status=0
raw=$("$(dirname "$0")/../cmake/wine-run.sh" "$exe" \
        "http://127.0.0.1:$port/cookies/set") || status=$?
# The program prints ANSI text of its code page.
out=$(iconv -c -f "CP$codepage" -t UTF-8 <<<"$raw" | tr -d '\r')
echo "$out"
[ "$status" -eq 0 ] || { echo "exit code $status, not 0"; exit 1; }

# The title as the page has it: what lies outside the code page comes out
# as the default character.
case $codepage in
  936) title='Pascal café 你好' ;;
  1252) title='Pascal café ??' ;;
esac
expected=(
  "code page: $codepage"
  "synchronous result: \"$title\""
  "title: $title"
  'native pascal.greet("Lazarus") returned "Hello, Lazarus"'
  'asynchronous result: "Hello, Lazarus"'
  'done'
)
bad=0
for line in "${expected[@]}"; do
  grep -qxF -- "$line" <<<"$out" || { echo "missing line: $line"; bad=1; }
done
# The cookies the page's response and its script set: each listed once,
# numbered up to the count the library gave, which the last line repeats.
count=$(sed -n 's/^cookies: \([0-9]*\)$/\1/p' <<<"$out")
listed=$(grep -c "^cookie [0-9]* of $count: " <<<"$out" || true)
if [ -z "$count" ] || [ "$count" -lt 2 ] || [ "$listed" != "$count" ]; then
  echo "the cookie listing is not $count cookies of $count"
  bad=1
fi
for cookie in 'srv_plain=1 for 127.0.0.1' 'srv_sub=7 for 127.0.0.1'; do
  grep -q "^cookie [0-9]* of $count: $cookie\$" <<<"$out" ||
    { echo "cookie not listed: $cookie"; bad=1; }
done
exit $bad
