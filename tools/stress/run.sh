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
stage "kill test" 900 'KillTest.*' MS_STRESS_KILLS=200
# The storm and the soak each keep one core busy: they run side by side, each telling its
# story into a file of its own that is printed when both are done.
side_by_side() {  # NAME LIMIT_SECONDS FILTER VAR=VALUE, for each stage
  local logs=() pids=() failed=0
  while [ $# -ge 4 ]; do
    local log="$build/stress-${1// /-}.log"
    logs+=("$log")
    stage "$1" "$2" "$3" "$4" >"$log" 2>&1 &
    pids+=($!)
    shift 4
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  cat "${logs[@]}"
  return "$failed"
}
side_by_side "input storm" 420 'InputStorm.*' MS_STRESS_EVENTS=100000 \
             "soak" 1500 'Soak.*' MS_STRESS_LEVELS=300
