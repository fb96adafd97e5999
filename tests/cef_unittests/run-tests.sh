#!/bin/bash
# Runs built CEF unit-test executables under Wine (called by run.sh inside
# xvfb-run), each test in a process of its own.
#
# CEF gives every browser a render process of its own, and with it a fresh
# ClientAppRenderer whose test delegates start from their initial state. The
# engine's render side is a thread of the one process, so the render-side
# delegates of CEF's test app live as long as that process does: a test run
# after another would see the settings the earlier one left in them (and CEF's
# TestFailed() of a multi-process run sees every earlier failure). A process
# per test gives each test what a fresh render process gives it in CEF.
#
#   run-tests.sh WORK_DIR TIMEOUT PARALLEL SUITE...
#
# Lists each suite's tests, then runs PARALLEL test processes at once; a
# process that stops printing for TIMEOUT seconds is killed (by its PID) and
# its test counted as hung. Writes WORK_DIR/results/<suite>.tsv, one line per
# test in the suite's order: test<TAB>passed|failed|crashed|hung<TAB>first
# failure message; each test's output in WORK_DIR/logs/<suite>/<test>.log.
set -u
W=$1; TO=$2; PAR=$3; shift 3
LOG=$W/logs
cd "$W/bin" || exit 1
FLAGS="--multi-threaded-message-loop"

# First failure message of TEST within a log: the location line and the four
# lines after it, joined.
first_failure() {
  awk -v t="$2" '
    $0 == "[ RUN      ] " t { on = 1; next }
    on && /^\[ *(OK|FAILED) *\] / { exit }
    on && !got && (/: error: / || /: Failure$/ || /^unknown file: /) { got = 1; n = 0; msg = $0; next }
    on && got && n < 4 { msg = msg " | " $0; n++ }
    END { gsub(/\t/, " ", msg); print substr(msg, 1, 300) }' "$1"
}

# run_test SUITE TEST: one process for one test; writes its result line to
# LOG/SUITE/TEST.result.
run_test() {
  local s=$1 t=$2 dir=$LOG/$1 log pid watch rc outcome message
  log=$dir/$t.log
  wine "$s.exe" "--gtest_filter=$t" $FLAGS > "$log" 2>&1 &
  pid=$!
  # The watchdog kills the test once its output has been still for TO
  # seconds and leaves a mark that it did.
  (
    while kill -0 "$pid" 2>/dev/null; do
      sleep 1
      now=$(date +%s); mt=$(stat -c %Y "$log" 2>/dev/null || echo "$now")
      if [ $((now - mt)) -ge "$TO" ]; then
        : > "$dir/$t.hung"; kill -9 "$pid" 2>/dev/null; exit 0
      fi
    done
  ) &
  watch=$!
  wait "$pid"; rc=$?
  kill "$watch" 2>/dev/null; wait "$watch" 2>/dev/null
  tr -d '\r' < "$log" > "$log.tmp" && mv "$log.tmp" "$log"
  if grep -qxF "[       OK ] $t" <(sed 's/ ([0-9]* ms)$//' "$log"); then
    outcome=passed; message=""
  elif grep -qxF "[  FAILED  ] $t" <(sed 's/ ([0-9]* ms)$//' "$log"); then
    outcome=failed; message=$(first_failure "$log" "$t")
  elif [ -e "$dir/$t.hung" ]; then
    outcome=hung
    message="no output for ${TO}s$(first_failure "$log" "$t" | sed 's/^./; &/')"
  elif grep -qxF "[ RUN      ] $t" "$log"; then
    outcome=crashed
    message="process ended (exit:$rc)$(first_failure "$log" "$t" | sed 's/^./; &/')"
  else
    outcome=crashed; message="the test did not start (exit:$rc)"
  fi
  printf '%s\t%s\t%s\n' "$t" "$outcome" "$message" > "$dir/$t.result"
}
export -f run_test first_failure
export LOG TO FLAGS

for s in "$@"; do
  rm -rf "${LOG:?}/$s"; mkdir -p "$LOG/$s"
  timeout 60 wine "$s.exe" --gtest_list_tests $FLAGS 2>/dev/null | tr -d '\r' > "$LOG/$s.list.raw"
  awk '/^[^ ]/ { c = $1; next } /^  [^ ]/ { print c $1 }' "$LOG/$s.list.raw" |
    grep -v 'DISABLED_' > "$LOG/$s.list"
  [ -s "$LOG/$s.list" ] || echo "$s: no tests listed"
done

for s in "$@"; do sed "s/^/$s /" "$LOG/$s.list"; done |
  xargs -P "$PAR" -L 1 bash -c 'run_test "$0" "$1"'

for s in "$@"; do
  res=$W/results/$s.tsv
  : > "$res"
  while IFS= read -r t; do
    cat "$LOG/$s/$t.result" 2>/dev/null ||
      printf '%s\tcrashed\tno result\n' "$t"
  done < "$LOG/$s.list" >> "$res"
  echo "$s: $(cut -f2 "$res" | sort | uniq -c | tr '\n' ' ')"
done
