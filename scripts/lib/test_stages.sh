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

# The closing lines of the test runners, summed over each run of them in the logs given:
# "total failed skipped runs".
count_tests() {
  awk '
    # ctest: "99% tests passed, 3 tests failed out of 939", and the list of those not run.
    / tests passed, [0-9]+ tests? failed out of [0-9]+/ { total += $NF; failed += $4; runs++ }
    /^[ \t]+[0-9]+ - .* \((Skipped|Disabled)\)$/ { skipped++ }
    # node --test: "ℹ tests 80", "ℹ fail 0", "ℹ cancelled 0", "ℹ skipped 0".
    /^ℹ tests [0-9]+$/ { total += $3; runs++ }
    /^ℹ (fail|cancelled) [0-9]+$/ { failed += $3 }
    /^ℹ skipped [0-9]+$/ { skipped += $3 }
    # GoogleTest run alone: "[==========] 1016 tests from 55 test suites ran.", then
    # "[  FAILED  ] 2 tests, listed below:" when some failed.
    /^\[==========\] [0-9]+ tests? from .* ran\./ { total += $2; runs++ }
    /^\[  FAILED  \] [0-9]+ tests?, listed below/ { failed += $4 }
    # A shell script of checks: "ok: what" and "FAIL: what", one line each.
    /^ok: / { total++; checks = 1 }
    /^FAIL: / { total++; failed++; checks = 1 }
    END { print total + 0, failed + 0, skipped + 0, runs + checks }' "$@"
}

# What the test runners in a log counted: "939 tests", "3 of 939 tests failed", with the
# skipped ones told, or that no runner came to its end.
test_count() {
  local total failed skipped runs count
  read -r total failed skipped runs < <(count_tests "$1")
  if (( runs == 0 )); then
    echo "no test run came to its end"
    return
  fi
  count="$total tests"
  (( failed > 0 )) && count="$failed of $total tests failed"
  (( skipped > 0 )) && count+=", $skipped skipped"
  echo "$count"
}

# The summary line, then the plain count of every stage together ("tests: 2100 passed, 0
# failed"), and a failing exit status when any stage failed.
report_stages() {
  local line total failed skipped runs
  printf -v line '%s, ' "${stage_results[@]}"
  echo "scripts/test: ${line%, }"
  read -r total failed skipped runs < <(count_tests "${stage_logs[@]}")
  echo "tests: $((total - failed)) passed, $failed failed"
  return "$stage_failed"
}
