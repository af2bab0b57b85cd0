#!/usr/bin/env bash
# A window session under a virtual X server (Xvfb), with clicks and a drag from xdotool,
# recorded with `play --record`, stopped with SIGTERM as a test or Ctrl-C would, then
# replayed headless: every digest must match. Usage: window_session.sh [MERGE_SQUAD_BINARY]
set -euo pipefail
bin=$(realpath "${1:-build/debug/bin/merge-squad}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inside the virtual display. Window coordinates count from the top left; the game's
# buttons sit at (190, 135) and (530, 135) from the lower left of its 720x1280 window.
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
bin=$1 work=$2
"$bin" play --data-dir "$work/data" --record "$work/window.replay" 2>"$work/play.log" &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name "Merge Squad" | head -1)
sleep 1
xdotool mousemove --window "$win" 190 1145 click 1
sleep 0.3
xdotool mousemove --window "$win" 190 1145 click 1
sleep 0.5
xdotool mousemove --window "$win" 280 617 mousedown 1
for x in 270 255 240 225 210 200; do
  xdotool mousemove --window "$win" "$x" 617
  sleep 0.03
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$win" 530 1145 click 1
sleep 2
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
# The window ends as after Ctrl-C: 128 + SIGTERM.
[ "$status" -eq 143 ] || { echo "window: exit status $status, not 143"; cat "$work/play.log"; exit 1; }
SESSION
xvfb-run -a -s "-screen 0 800x1400x24" bash "$work/session.sh" "$bin" "$work"

grep -q '^move ' "$work/window.replay" && grep -q '^touch ' "$work/window.replay" || { echo "window: the clicks and the drag were not recorded"; cat "$work/window.replay"; exit 1; }
"$bin" replay "$work/window.replay" | tail -1 | tee "$work/summary.json"
grep -q '"replay":"match"' "$work/summary.json" || { cat "$work/window.replay"; exit 1; }
echo "window session: replayed to a match"
