# The stages of scripts/test: each runs with its output shown and kept, and is counted from
# the closing lines of the test runners it ran (ctest's, node's), so that one summary line
# can name every stage with its count.  Sourced by scripts/test.

stage_log_folder=build/test-logs
stage_results=()
stage_logs=()
stage_failed=0

# run_stage NAME COMMAND...: runs the command, its output shown as it comes and kept in
# build/test-logs/NAME.log, and records the result.
run_stage() {
  local name=$1 log status
  shift
  mkdir -p "$stage_log_folder"
  log=$stage_log_folder/$name.log
  echo "== $name: $*"
  status=0
  "$@" 2>&1 | tee "$log" || status=$?
  stage_logs+=("$log")
  if (( status == 0 )); then
    stage_results+=("$name passed ($(test_count "$log"))")
  else
    stage_results+=("$name FAILED ($(test_count "$log"))")
    stage_failed=1
  fi
}

# What the test runners in a log counted, summed over each run: "939 tests", "3 of 939 tests
# failed", with the skipped ones told, or that no runner came to its end.
test_count() {
  local log=$1
  awk '
    # ctest: "99% tests passed, 3 tests failed out of 939", and the list of those not run.
    / tests passed, [0-9]+ tests? failed out of [0-9]+/ { total += $NF; failed += $4; runs++ }
    /^[ \t]+[0-9]+ - .* \((Skipped|Disabled)\)$/ { skipped++ }
    # node --test: "ℹ tests 80", "ℹ fail 0", "ℹ cancelled 0", "ℹ skipped 0".
    /^ℹ tests [0-9]+$/ { total += $3; runs++ }
    /^ℹ (fail|cancelled) [0-9]+$/ { failed += $3 }
    /^ℹ skipped [0-9]+$/ { skipped += $3 }
    END {
      if (runs == 0) { print "no test run came to its end"; exit }
      count = failed > 0 ? failed " of " total " tests failed" : total " tests"
      if (skipped > 0) count = count ", " skipped " skipped"
      print count
    }' "$log"
}

# The summary line, then the plain count of every stage together ("tests: 2100 passed, 0
# failed"), and a failing exit status when any stage failed.
report_stages() {
  local line
  printf -v line '%s, ' "${stage_results[@]}"
  echo "scripts/test: ${line%, }"
  awk '
    / tests passed, [0-9]+ tests? failed out of [0-9]+/ { total += $NF; failed += $4 }
    /^ℹ tests [0-9]+$/ { total += $3 }
    /^ℹ (fail|cancelled) [0-9]+$/ { failed += $3 }
    END { print "tests: " total - failed " passed, " failed " failed" }' "${stage_logs[@]}"
  return "$stage_failed"
}
