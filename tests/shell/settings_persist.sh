#!/usr/bin/env bash
# The volume sliders across a restart of the game: one run moves both sliders, the next
# process finds them where they were and the mixer at their levels; stored values the
# sliders cannot take leave them at the scene's values.
# Usage: settings_persist.sh PATH-TO-ROTORLANCE SOURCE-DIR.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

slider=/MenuCanvas/SettingsPanel/EffectsRow/AudioSlider
music=/MenuCanvas/SettingsPanel/MusicRow/MusicSlider
cat >"$work/move.json" <<JSON
{ "scene": 0, "seed": 1, "screen": [1280, 720], "steps": [
  {"seconds": 0.5},
  {"tap": "/MenuCanvas/MainScreen/BottomBar/SettingsButton"},
  {"frames": 40},
  {"pointer": {"down": "$slider", "offset": [-86, 0]}}, {"frames": 1}, {"pointer": {"up": true}},
  {"pointer": {"down": "$music", "offset": [-170, 0]}}, {"frames": 1}, {"pointer": {"up": true}},
  {"frames": 2},
  {"expect": {"$slider:Slider.value": -6, "$music:Slider.value": -8}}
] }
JSON
cat >"$work/back.json" <<JSON
{ "scene": 0, "seed": 2, "screen": [1280, 720], "steps": [
  {"frames": 2},
  {"expect": {"$slider:Slider.value": -6, "$music:Slider.value": -8,
              "MixLevels.sfxVol": -18, "MixLevels.musicVol": -50,
              "/MenuCanvas/SettingsPanel/MusicRow/MusicIcon/Cross.active": true}}
] }
JSON
cat >"$work/scene-values.json" <<JSON
{ "scene": 0, "seed": 3, "screen": [1280, 720], "steps": [
  {"frames": 2},
  {"expect": {"$slider:Slider.value": 0, "$music:Slider.value": 0,
              "MixLevels.sfxVol": 0, "MixLevels.musicVol": 0}}
] }
JSON

run() {  # data-dir script
  "$game" --headless --data-dir "$1" --script "$2" >"$work/report.json" 2>"$work/err.txt" ||
    { cat "$work/err.txt"; fail "$(basename "$2") in $1"; }
}

run "$work/data" "$work/move.json"
run "$work/data" "$work/back.json"
[ "$("$game" prefs get AudioSlider --plain --data-dir "$work/data")" = "-6" ] ||
  fail "the plain store does not hold AudioSlider -6"

# Text, numbers off the slider, and nothing at all: the scene's values stand.
for stored in '"string":{"AudioSlider":"loud","MusicSlider":"soft"}' \
              '"float":{"AudioSlider":12,"MusicSlider":-9}' '"int":{"AudioSlider":-20}'; do
  rm -rf "$work/bad" && mkdir -p "$work/bad"
  echo "{\"format\":1,$stored}" >"$work/bad/prefs.json"
  run "$work/bad" "$work/scene-values.json"
done
run "$work/empty" "$work/scene-values.json"
echo "settings persist across a restart: ok"
