#!/bin/bash
# Compares the outcome of a run of CEF's unit tests with the lists kept in
# the project, and fails on any difference:
#  - a suite that did not build;
#  - a test that did not pass (failed, crashed or hung) and is on neither
#    list;
#  - a test on the expected-failure list that passed (take it off the list:
#    the list only shrinks);
#  - a listed test that no suite ran (renamed or gone).
# Tests on the unstable list may pass or fail; each line there says why its
# outcome is not stable.
#
#   check.sh RESULTS_DIR EXPECTED_FAILURES UNSTABLE SUITE...
#
# List lines: "<suite> <TestCase.TestName> <reason>"; "#" starts a comment.
set -u
results=$1; expected=$2; unstable=$3; shift 3

listed() { grep -v '^[[:space:]]*\(#\|$\)' "$1" 2>/dev/null | awk '{ print $1 "\t" $2 }'; }

bad=0
report() { echo "cef-unittests: $*"; bad=$((bad + 1)); }

declare -A want_fail=() may_vary=() ran=() suites=()
while IFS=$'\t' read -r s t; do want_fail["$s $t"]=1; done < <(listed "$expected")
while IFS=$'\t' read -r s t; do may_vary["$s $t"]=1; done < <(listed "$unstable")

for s in "$@"; do
  suites[$s]=1
  b=$(cat "$results/$s.build" 2>/dev/null || echo "not run")
  if [ "$b" != ok ]; then
    report "$s: not built ($b)"
    continue
  fi
  while IFS=$'\t' read -r t outcome message; do
    [ -n "$t" ] || continue
    ran["$s $t"]=1
    key="$s $t"
    [ -n "${may_vary[$key]:-}" ] && continue
    if [ "$outcome" = passed ]; then
      [ -n "${want_fail[$key]:-}" ] &&
        report "$s $t passed and is on expected_failures.txt: take it off"
    elif [ -z "${want_fail[$key]:-}" ]; then
      report "$s $t $outcome: $message"
    fi
  done < "$results/$s.tsv"
done

for key in "${!want_fail[@]}" "${!may_vary[@]}"; do
  s=${key%% *}
  [ -n "${suites[$s]:-}" ] || continue
  [ "$(cat "$results/$s.build" 2>/dev/null)" = ok ] || continue
  [ -n "${ran[$key]:-}" ] || report "$key is listed but did not run"
done

if [ "$bad" -gt 0 ]; then
  echo "cef-unittests: $bad differences from the expected outcomes"
  exit 1
fi
echo "cef-unittests: as expected ($(listed "$expected" | wc -l) expected failures, $(listed "$unstable" | wc -l) unstable)"
