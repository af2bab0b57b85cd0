#!/usr/bin/env bash
# `play --replay` under a virtual X server (Xvfb): a short recording is shown at 8x, paused,
# stepped, sped up and down and started again by keys from xdotool, then closed with
# SIGTERM as Ctrl-C would. The window must open, take its keys and leave nothing behind
# outside its temporary folder. Usage: watch_window.sh [MERGE_SQUAD_BINARY]
set -euo pipefail
bin=$(realpath "${1:-build/debug/bin/merge-squad}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'step 0.2\ntap buy\ntap buy\ndrag 1 0\ntap start\nstep 3\nquit\n' |
  "$bin" headless --data-dir "$work/data" --record "$work/session.replay" >/dev/null
(cd "$work" && find . | sort) >"$work/before.txt"

cat >"$work/watch.sh" <<'SESSION'
set -euo pipefail
bin=$1 work=$2
TMPDIR="$work/tmp" "$bin" play --replay "$work/session.replay" --speed 8 2>"$work/watch.log" &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name "Merge Squad" | head -1)
sleep 1
for key in space Right Right plus minus bracketright bracketleft Home space; do
  xdotool key --window "$win" "$key"
  sleep 0.1
done
sleep 1
kill -0 "$pid" || { echo "watch: the window closed by itself"; cat "$work/watch.log"; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || { echo "watch: exit status $status, not 143"; cat "$work/watch.log"; exit 1; }
SESSION
mkdir "$work/tmp"
xvfb-run -a -s "-screen 0 800x1400x24" bash "$work/watch.sh" "$bin" "$work"

# Its temporary data folder went with it; nothing else was written.
[ -z "$(ls -A "$work/tmp")" ] || { echo "watch: left behind in the temporary folder:"; ls -A "$work/tmp"; exit 1; }
(cd "$work" && find . | sort | grep -v -e '^./tmp$' -e '^./watch.sh$' -e '^./watch.log$' -e '^./before.txt$' -e '^./after.txt$') >"$work/after.txt"
grep -v '^./before.txt$' "$work/before.txt" | diff - "$work/after.txt" || { echo "watch: files changed outside its folder"; exit 1; }
echo "watch window: opened, took its keys, left nothing behind"
