#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) into build/fuzz and runs each
# for SECONDS (default 60), one after another.
#   tools/stress/fuzz.sh [SECONDS] [TARGET...]
# Seeds: fuzz/seeds/<target>/, the shipped files each target reads (content/), and every
# earlier finding in fuzz/regressions/<target>/. A finding stops that target; its input
# lands in build/fuzz/artifacts/<target>/ and the script exits 1 after the others ran.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs_reader level_template level_document command_line ui_font)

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
    command_line) echo fuzz/command_line.dict ;;
    ui_font) ;;
    *) echo fuzz/json.dict ;;
  esac
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  for d in "fuzz/seeds/$t" "fuzz/regressions/$t" $(shipped_seeds "$t"); do
    [ -d "$d" ] && seeds+=("$d")
  done
  dict="$(dictionary "$t")"
  echo "fuzz: $t for ${seconds}s"
  # The first folder is the working corpus (kept between runs); the others are read only.
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       ${dict:+-dict="$dict"} -artifact_prefix="$artifacts/" -print_final_stats=1 \
       "$corpus" "${seeds[@]}" >"$build/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "$build/$t.log"
    echo "fuzz: $t found a fault; input in $artifacts/ - copy it into fuzz/regressions/$t/ with the fix"
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$t.log" | tr '\n' ' ' || true
    echo
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: faults in ${failed[*]}"
  exit 1
fi
echo "fuzz: no faults in ${targets[*]}"
