#!/usr/bin/env bash
# The cloud copy of the progress across processes and devices. A device plays and quits from
# the menu; new devices on the same account (the same cloud/ folder, no prefs.json) get that
# progress back, whether the player quits soon after the menu appears or at once, and neither
# puts its own defaults over the account's progress.
# Usage: cloud_new_device.sh PATH-TO-ROTORLANCE SOURCE-DIR
set -uo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

play() {  # play DATA-DIR NAME SCRIPT
  printf '%s' "$3" >"$work/$2.json"
  "$exe" --headless --script "$work/$2.json" --data-dir "$1" >"$work/$2.out" 2>"$work/$2.err" ||
    { fail "$2: exit $?"; grep -v '^\[info\]' "$work/$2.err"; }
}
stored() {  # stored DATA-DIR KEY
  "$exe" prefs get "$2" --type int --data-dir "$1" 2>&1
}
new_device() {  # new_device FROM TO: the same account, nothing stored locally
  mkdir -p "$work/$2" && cp -r "$work/$1/cloud" "$work/$2/cloud"
}

# The first device: progress in the store, a leaderboard score, then a quit from the menu.
mkdir -p "$work/first"
for kv in Lives=5 Score=1200 CurrentPlayer=1; do
  "$exe" prefs set "${kv%=*}" "${kv#*=}" --data-dir "$work/first" || fail "prefs set $kv"
done
play "$work/first" first '{"scene": 0, "steps": [
  {"seconds": 2},
  {"set": {"GameManager.highScore": 4200}}, {"call": "*:GPGManager.ReportScore"},
  {"seconds": 1},
  {"expect": {"/MenuCanvas/MainScreen/GPGMessage:Text.text": "Scores updated!"}},
  {"call": "*:MainMenuManager.Quit"}, {"frames": 1}]}'

# A new device whose player looks at the menu for two seconds, then quits.
new_device first second
play "$work/second" second '{"scene": 0, "steps": [
  {"seconds": 2},
  {"expectLog": "Data successfully loaded from cloud"},
  {"expect": {"GameManager.currentPlayer": 1, "GameManager.highScore": 4200}},
  {"call": "*:MainMenuManager.Quit"}, {"frames": 1}]}'

# A new device whose player quits in the first frame, before any answer has come.
new_device second third
play "$work/third" third '{"scene": 0, "steps": [{"call": "*:MainMenuManager.Quit"}, {"frames": 1}]}'

# And one more after both: the account still holds the first device's progress.
new_device third fourth
play "$work/fourth" fourth '{"scene": 0, "steps": [
  {"seconds": 2},
  {"expectLog": "Data successfully loaded from cloud"},
  {"expect": {"GameManager.currentPlayer": 1, "GameManager.highScore": 4200}}]}'

for device in second third fourth; do
  for kv in Lives=5 Score=1200 CurrentPlayer=1; do
    got=$(stored "$work/$device" "${kv%=*}")
    [ "$got" = "${kv#*=}" ] || fail "$device: stored ${kv%=*} is '$got', wanted ${kv#*=}"
  done
done

[ "$failures" -eq 0 ] && echo "every new device got the progress back" || exit 1
