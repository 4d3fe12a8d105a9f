#!/usr/bin/env bash
# A song in a real window under Xvfb, its lanes clicked through X by xdotool (taps cycling over
# the five buttons, not in time): prints the result, whose hits came through the real pointer.
# Takes the song's length. Usage: tests/e2e/window_clicks.sh [build/bin/guitar-game]
set -euo pipefail
game_bin=${1:-build/bin/guitar-game}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
data=$(mktemp -d)
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game_bin" --report --data-dir "$data" >"$data/result" 2>/dev/null &
game=$!
window=$(DISPLAY=$display xdotool search --sync --pid "$game" | head -1)
# The lanes' buttons in the 540x960 window (the hit line near the bottom).
xs=(146 208 270 331 393)
i=0
while kill -0 "$game" 2>/dev/null && [ $i -lt 20000 ]; do
  DISPLAY=$display xdotool mousemove --window "$window" "${xs[$((i % 5))]}" 916 mousedown 1 \
    sleep 0.03 mouseup 1 2>/dev/null || true
  i=$((i + 1))
done
wait "$game"
cat "$data/result"
