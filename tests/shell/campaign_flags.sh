#!/usr/bin/env bash
# The campaign's flags across processes: a run that reaches map 1's finish line is killed
# as soon as the flag is on disk; the next process's map selection opens map 2 and keeps map 3
# closed, and the prefs command lists the flag under the common salt only.
# Usage: campaign_flags.sh PATH-TO-ROTORLANCE SOURCE-DIR.
set -uo pipefail
game=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/finish.json" <<JSON
{ "scene": "Heli", "seed": 4, "steps": [
  {"frames": 3},
  {"comment": "The rig is moved near the finish line to keep the run short."},
  {"set": {"/Scroll.position": [0, 0, -1190]}},
  {"until": {"*:WinManager.win": true}, "maxSeconds": 20},
  {"seconds": 600}
] }
JSON
cat >"$work/select.json" <<JSON
{ "scene": 0, "seed": 5, "steps": [
  {"seconds": 0.5},
  {"tap": "/MenuCanvas/MainScreen/CampaignButton"},
  {"frames": 3},
  {"expect": {"Scene.name": "Main", "GameCompletionManager.map1won": 1,
              "/MenuCanvas/map2:Button.enabled": true, "/MenuCanvas/map3:Button.enabled": false,
              "/MenuCanvas/map4:Button.enabled": false, "/MenuCanvas/continued:Text.enabled": false}}
] }
JSON

"$game" --headless --data-dir "$work/data" --script "$work/finish.json" >"$work/finish.out" 2>&1 &
pid=$!
flag=
for _ in $(seq 1 300); do
  flag=$("$game" prefs get map1beat --salt common --data-dir "$work/data" 2>/dev/null)
  [ "$flag" = "1" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/finish.out"; fail "the finishing run ended early"; }
  sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=
[ "$flag" = "1" ] || fail "map1beat never reached the file"

"$game" --headless --data-dir "$work/data" --script "$work/select.json" >"$work/select.out" 2>&1 ||
  { cat "$work/select.out"; fail "the next process's map selection"; }

"$game" prefs list --salt common --data-dir "$work/data" >"$work/common.txt" ||
  fail "prefs list --salt common"
grep -qx "common map1beat = 1" "$work/common.txt" || { cat "$work/common.txt"; fail "no map1beat 1 under the common salt"; }
if grep -q "map2beat" "$work/common.txt"; then fail "map 2 was never finished"; fi
"$game" prefs list --salt save-slot --data-dir "$work/data" >"$work/slot.txt" || fail "prefs list --salt save-slot"
if grep -q "map1beat" "$work/slot.txt"; then fail "a campaign flag under the save-slot salt"; fi
echo "campaign flags: ok"
