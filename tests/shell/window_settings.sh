#!/usr/bin/env bash
# The settings in a real window under a virtual X server: a click opens the settings panel,
# a mouse drag moves the sound-effects slider, and the value the slider reached is what the
# game stored when it quit. The resolution slider asks for full screen: a size the display has
# no mode for is refused with one line and the window keeps its size; the display's own size
# is taken.
# Usage: window_settings.sh PATH-TO-ROTORLANCE SOURCE-DIR. Exit 77 (skipped) without Xvfb.
set -uo pipefail
game=$1
skip() { echo "skipped: $*"; exit 77; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v python3 >/dev/null || skip "python3 is not installed"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work/out.log" 2>/dev/null; exit 1; }

button=/MenuCanvas/MainScreen/BottomBar/SettingsButton
slider=/MenuCanvas/SettingsPanel/EffectsRow/AudioSlider
resolution=/MenuCanvas/SettingsPanel/ResolutionRow/ResolutionSlider
# Where the controls are on a 1280x720 screen, from the game itself (origin bottom-left).
cat >"$work/where.json" <<JSON
{ "scene": 0, "screen": [1280, 720], "steps": [
  {"frames": 2}, {"tap": "$button"}, {"frames": 40},
  {"dump": ["$button.position", "$slider.position", "$resolution.position"]}
] }
JSON
"$game" --headless --data-dir "$work/probe" --script "$work/where.json" >"$work/where.out" 2>/dev/null ||
  fail "could not locate the settings controls"
read -r bx by sx sy rx ry < <(python3 - "$work/where.out" <<'PY'
import json, sys
b, s, r = (x["value"] for x in json.load(open(sys.argv[1]))["dumps"])
print(*(round(v) for v in (b[0], 720 - b[1], s[0], 720 - s[1], r[0], 720 - r[1])))
PY
)

source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb 121 150

# Long enough for any machine; the game is told to quit once the clicks are in.
SDL_AUDIODRIVER=dummy "$game" --offline --data-dir "$work/data" --frames 20000 >"$work/out.log" 2>&1 &
game_pid=$!
pids+=($game_pid)
window=$(timeout 20 xdotool search --sync --onlyvisible --name Rotorlance 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window appeared"
sleep 1.5
xdotool mousemove --window "$window" "$bx" "$by" click 1
sleep 1.5
# The slider stands at 0, its handle at the right end of the 344-pixel track; dragged to a
# quarter of the track from the left it reads -6.
xdotool mousemove --window "$window" $((sx + 172)) "$sy" mousedown 1
for x in $(seq $((sx + 150)) -20 $((sx - 70))); do
  xdotool mousemove --window "$window" "$x" "$sy"
  sleep 0.03
done
xdotool mousemove --window "$window" $((sx - 86)) "$sy"
sleep 0.2
xdotool mouseup 1
sleep 0.5
# The right end is 1920x1080, which a 1280x720 virtual display has no mode for; the middle
# (row 3) is the display's own size.
xdotool mousemove --window "$window" $((rx + 172)) "$ry" click 1
sleep 0.5
xdotool mousemove --window "$window" "$rx" "$ry" click 1
sleep 0.5
# SDL turns the signal into a quit, as from the window's close button; the game saves on it.
kill -TERM "$game_pid" 2>/dev/null
wait "$game_pid"
status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
stored=$("$game" prefs get AudioSlider --plain --data-dir "$work/data" 2>&1) || fail "nothing stored: $stored"
[ "$stored" = "-6" ] || fail "stored AudioSlider is $stored, not -6"
refusals=$(grep -c "The display has no 1920x1080 mode; staying at 1280x720" "$work/out.log")
[ "$refusals" -eq 1 ] || fail "the refused mode was logged $refusals times, not once"
grep -q "Full screen at 1280x720" "$work/out.log" || fail "the display's own size was not taken"
echo "window settings: stored AudioSlider $stored, 1920x1080 refused once: ok"
