#!/usr/bin/env bash
# The stress stage of CI at full size, on the sanitizer build (build/asan, as `make test`
# leaves it): 200 kills of the bot, a storm of 100,000 finger events and a soak of 300
# levels. Each part has its own time limit so that a hang fails the stage instead of CI.
#   tools/stress/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/asan}"
cmake --build "$build" --target ms_tests_stress merge-squad >/dev/null
tests="$build/bin/ms_tests_stress"
stage() {  # NAME LIMIT_SECONDS FILTER [VAR=VALUE...]
  local name="$1" limit="$2" filter="$3"
  shift 3
  local started=$SECONDS
  echo "stress: $name (limit ${limit}s)"
  env "$@" timeout --signal=KILL "$limit" "$tests" --gtest_filter="$filter" --gtest_brief=1
  echo "stress: $name took $((SECONDS - started))s"
}
stage "fuzz findings" 120 'Targets/FuzzInputs.*:FuzzEdges.*'
# Each part keeps one core busy: the kill test and then the input storm on one, the soak
# (the longest part) beside them on the other, from the start, so that neither core waits
# for the other. Each tells its story into a file of its own, printed when all are done.
side_by_side() {  # NAME COMMAND..., for each side, split by --
  local logs=() pids=() failed=0 name
  while [ $# -gt 0 ]; do
    name="$1"
    shift
    local part=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do part+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    local log="$build/stress-${name// /-}.log"
    logs+=("$log")
    "${part[@]}" >"$log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  cat "${logs[@]}"
  return "$failed"
}
kill_then_storm() {
  stage "kill test" 900 'KillTest.*' MS_STRESS_KILLS=200
  stage "input storm" 420 'InputStorm.*' MS_STRESS_EVENTS=100000
}
side_by_side "kill test and input storm" kill_then_storm -- \
             "soak" stage "soak" 1500 'Soak.*' MS_STRESS_LEVELS=300
