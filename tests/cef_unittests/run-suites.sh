#!/bin/bash
# Runs built CEF unit-test executables under Wine (called by run.sh inside
# xvfb-run). For each suite: lists its tests, runs them in one process, and
# when that process crashes or stops printing for TIMEOUT seconds (killed, by
# its PID), records the test that was running as crashed or hung and starts a
# new process for the tests not yet run.
#
#   run-suites.sh WORK_DIR TIMEOUT SUITE...
#
# Writes WORK_DIR/results/<suite>.tsv: test<TAB>passed|failed|crashed|hung<TAB>
# first failure message; raw output in WORK_DIR/logs/<suite>.run<N>.log.
set -u
W=$1; TO=$2; shift 2
LOG=$W/logs
cd "$W/bin" || exit 1
FLAGS="--multi-threaded-message-loop"


# First failure message of TEST within a run log: the location line and the
# four lines after it, joined.
first_failure() {
  awk -v t="$2" '
    $0 == "[ RUN      ] " t { on = 1; next }
    on && /^\[ *(OK|FAILED) *\] / { exit }
    on && !got && (/: error: / || /: Failure$/ || /^unknown file: /) { got = 1; n = 0; msg = $0; next }
    on && got && n < 4 { msg = msg " | " $0; n++ }
    END { gsub(/\t/, " ", msg); print substr(msg, 1, 300) }' "$1"
}

# run_once SUITE N FILTER: one process; prints its exit reason (exit:<rc> or hung).
run_once() {
  local t=$1 n=$2 filter=$3 log=$LOG/$1.run$2.log pid now mt
  if [ -n "$filter" ]; then
    wine "$t.exe" "--gtest_filter=$filter" $FLAGS > "$log" 2>&1 &
  else
    wine "$t.exe" $FLAGS > "$log" 2>&1 &
  fi
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    now=$(date +%s); mt=$(stat -c %Y "$log" 2>/dev/null || echo "$now")
    if [ $((now - mt)) -ge "$TO" ]; then
      kill -9 "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      echo hung
      return
    fi
  done
  wait "$pid"
  echo "exit:$?"
}

for t in "$@"; do
  res=$W/results/$t.tsv
  : > "$res"
  rm -f "$LOG/$t".run*.log
  timeout 60 wine "$t.exe" --gtest_list_tests $FLAGS 2>/dev/null | tr -d '\r' > "$LOG/$t.list.raw"
  awk '/^[^ ]/ { s = $1; next } /^  [^ ]/ { print s $1 }' "$LOG/$t.list.raw" |
    grep -v 'DISABLED_' > "$LOG/$t.list"
  mapfile -t remaining < "$LOG/$t.list"
  if [ ${#remaining[@]} -eq 0 ]; then
    echo "$t: no tests listed"
    continue
  fi
  n=0; filter=""
  while [ ${#remaining[@]} -gt 0 ]; do
    n=$((n + 1))
    reason=$(run_once "$t" "$n" "$filter")
    log=$LOG/$t.run$n.log
    tr -d '\r' < "$log" > "$log.tmp" && mv "$log.tmp" "$log"
    declare -A seen=()
    while IFS= read -r line; do
      case "$line" in
        "[       OK ] "*" ms)")
          name=${line#"[       OK ] "}; name=${name% (*}
          seen[$name]=1; printf '%s\tpassed\t\n' "$name" >> "$res" ;;
        "[  FAILED  ] "*" ms)")
          name=${line#"[  FAILED  ] "}; name=${name% (*}
          seen[$name]=1
          printf '%s\tfailed\t%s\n' "$name" "$(first_failure "$log" "$name")" >> "$res" ;;
      esac
    done < "$log"
    last=$(grep '^\[ RUN      \] ' "$log" | tail -1 | sed 's/^\[ RUN      \] //')
    if [ -n "$last" ] && [ -z "${seen[$last]:-}" ]; then
      seen[$last]=1
      if [ "$reason" = hung ]; then
        printf '%s\thung\tno output for %ss%s\n' "$last" "$TO" "$(first_failure "$log" "$last" | sed 's/^./; &/')" >> "$res"
      else
        printf '%s\tcrashed\tprocess ended (%s)%s\n' "$last" "$reason" "$(first_failure "$log" "$last" | sed 's/^./; &/')" >> "$res"
      fi
    fi
    next=()
    for x in "${remaining[@]}"; do [ -n "${seen[$x]:-}" ] || next+=("$x"); done
    if [ ${#next[@]} -eq ${#remaining[@]} ]; then
      # Nothing ran: the process fails before its first test.
      for x in "${next[@]}"; do printf '%s\tcrashed\tno test ran (%s)\n' "$x" "$reason" >> "$res"; done
      break
    fi
    remaining=("${next[@]}")
    unset seen
    filter=$(IFS=:; echo "${remaining[*]}")
    if [ ${#filter} -gt 30000 ]; then
      done_list=$(cut -f1 "$res" | paste -sd:)
      filter="*:-$done_list"
    fi
    [ "$reason" = hung ] || [ "${reason#exit:}" != 0 ] || [ ${#remaining[@]} -eq 0 ] || {
      # The process ended normally yet some listed tests did not run.
      for x in "${remaining[@]}"; do printf '%s\tcrashed\tnot run (%s)\n' "$x" "$reason" >> "$res"; done
      break
    }
  done
  echo "$t: $(cut -f2 "$res" | sort | uniq -c | tr '\n' ' ')"
done
