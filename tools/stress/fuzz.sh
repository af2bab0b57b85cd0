#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) into build/fuzz and runs each
# for SECONDS (default 60), as many at once as there are cores (FUZZ_JOBS to choose). An input
# that runs longer than FUZZ_TIMEOUT seconds (default 10) is a finding; a long campaign on a
# shared machine gives it more, so that a stall of the machine is not taken for one.
#   tools/stress/fuzz.sh [SECONDS] [TARGET...]
# Seeds: fuzz/seeds/<target>/, the shipped files each target reads (content/), and every
# earlier finding in fuzz/regressions/<target>/. A finding stops that target; its input
# lands in build/fuzz/artifacts/<target>/ and the script exits 1 after the others ran.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs_reader level_template level_document command_line ui_font replay_file balance_reader)

build=build/fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" >/dev/null

# The shipped files that each target reads in the game.
shipped_seeds() {
  case "$1" in
    level_template) echo content/Levels ;;
    level_document) echo content/LevelDatas ;;
    ui_font) echo "$build/font_seed/fonts" ;;
  esac
}
dictionary() {
  case "$1" in
    command_line | replay_file) echo fuzz/command_line.dict ;;
    ui_font) ;;
    # libFuzzer takes one dictionary: the JSON tokens and the balance's own members.
    balance_reader) cat fuzz/json.dict fuzz/balance.dict >"$build/balance_reader.dict" && echo "$build/balance_reader.dict" ;;
    *) echo fuzz/json.dict ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# One target for its SECONDS; its verdict lands in $build/$t.status.
fuzz_one() {
  local t="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1"
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  for d in "fuzz/seeds/$t" "fuzz/regressions/$t" $(shipped_seeds "$t"); do
    [ -d "$d" ] && seeds+=("$d")
  done
  local dict
  dict="$(dictionary "$t")"
  # The first folder is the working corpus (kept between runs); the others are read only.
  if "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
       ${dict:+-dict="$dict"} -artifact_prefix="$artifacts/" -print_final_stats=1 \
       "$corpus" "${seeds[@]}" >"$build/$t.log" 2>&1; then
    echo ok >"$build/$t.status"
  else
    echo fault >"$build/$t.status"
  fi
}

# As many targets at once as there are cores (FUZZ_JOBS), each on a core of its own for
# its SECONDS, so the stage takes the time of the targets divided among the cores.
jobs="${FUZZ_JOBS:-$(nproc)}"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$build/$t.status"
  echo "fuzz: $t for ${seconds}s"
  fuzz_one "$t" &
done
wait

failed=()
for t in "${targets[@]}"; do
  if [ "$(cat "$build/$t.status" 2>/dev/null)" != ok ]; then
    failed+=("$t")
    tail -n 40 "$build/$t.log"
    echo "fuzz: $t found a fault; input in $build/artifacts/$t/ - copy it into fuzz/regressions/$t/ with the fix"
  else
    echo -n "fuzz: $t: "
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$t.log" | tr '\n' ' ' || true
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults in ${failed[*]}"
  exit 1
fi
echo "fuzz: no faults in ${targets[*]}"
