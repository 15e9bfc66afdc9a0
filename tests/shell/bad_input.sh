#!/usr/bin/env bash
# Bad input given to the shipped executable: each case gets one clear line naming what is
# wrong and the documented exit status (2 for a wrong command line or script, 1 for game data
# that does not validate), never a crash, and loses nothing stored.
# Usage: bad_input.sh PATH-TO-ROTORLANCE SOURCE-DIR
set -uo pipefail
exe=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# expect NAME STATUS TEXT COMMAND...: the command exits with STATUS and its output (standard
# error, or the report of --validate) holds TEXT (a fixed string).
expect() {
  local name=$1 want=$2 text=$3
  shift 3
  timeout 120 "$@" >"$work/$name.out" 2>"$work/$name.err"
  local got=$?
  [ "$got" = "$want" ] || { fail "$name: exit $got, wanted $want"; tail -3 "$work/$name.err"; return; }
  grep -qF -- "$text" "$work/$name.err" "$work/$name.out" ||
    { fail "$name: the output lacks '$text'"; tail -3 "$work/$name.err" "$work/$name.out"; }
}
script() { printf '%s' "$2" >"$work/$1.json"; echo "$work/$1.json"; }
data="$work/data"

# ---- the command line
expect empty-data-dir 2 "--data-dir needs a folder" "$exe" --headless --frames 1 --data-dir ''
expect negative-seed 2 "--seed takes a whole number" "$exe" --headless --frames 1 --seed -1
expect huge-frames 2 "--frames takes a whole number" "$exe" --headless --frames 99999999999999999999
expect huge-scene 2 "--scene 99999999999 is not in the build list" "$exe" --headless --scene 99999999999
expect unknown-scene 2 "--scene Atlantis is not in the build list" "$exe" --headless --scene Atlantis
expect prefs-empty-data-dir 2 "--data-dir needs a folder" "$exe" prefs list --data-dir ''

# ---- scripts
deep=$(python3 -c 'print("[" * 100000 + "]" * 100000)')
expect deep-script 2 "nests deeper than 64 levels" \
  "$exe" --headless --script "$(script deep "{\"steps\": [{\"expect\": {\"Time.time\": $deep}}]}")" --data-dir "$data"
expect call-1e300 2 "argument 1 (1e+300) is out of range" \
  "$exe" --headless --script "$(script call '{"steps": [{"call": "*:MainMenuManager.SelectLevel", "args": [1e300]}]}')" --data-dir "$data"
expect position-1e39 2 "within the float range" \
  "$exe" --headless --script "$(script pos '{"steps": [{"set": {"#MainCamera.position": [0, 1e39, 0]}}]}')" --data-dir "$data"
expect screen-range 2 '"screen" takes [width, height]' \
  "$exe" --headless --script "$(script screen '{"screen": [-2147483649, 720], "steps": []}')" --data-dir "$data"
expect seconds-1e300 2 '"seconds" takes a number of seconds' \
  "$exe" --headless --script "$(script secs '{"steps": [{"seconds": 1e300}]}')" --data-dir "$data"
expect dt-1e-50 2 '"dt" takes a frame time' \
  "$exe" --headless --script "$(script dt '{"dt": 1e-50, "steps": [{"seconds": 1}]}')" --data-dir "$data"
expect scene-4294967298 2 "scene 4294967298 is not in the build list" \
  "$exe" --headless --script "$(script scene '{"scene": 4294967298, "steps": []}')" --data-dir "$data"
expect script-scene-override 2 "is not in the build list" \
  "$exe" --headless --script "$(script plain '{"steps": []}')" --scene 99999999999 --data-dir "$data"
printf '{"steps": [{"expectLog": "\xff"}]}' >"$work/bytes.json"
expect script-not-utf8 2 "the script is not JSON" "$exe" --headless --script "$work/bytes.json" --data-dir "$data"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$work/script-not-utf8.out" 2>/dev/null ||
  fail "script-not-utf8: the report is not JSON"
named=$(printf "$work/name-\xfe.json")
printf '{"steps": [{"frames": 1}]}' >"$named"
"$exe" --headless --script "$named" --data-dir "$data" >"$work/named.out" 2>"$work/named.err" ||
  fail "a script whose file name is not UTF-8 did not run"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$work/named.out" 2>/dev/null ||
  fail "the report of a script whose file name is not UTF-8 is not JSON"

# ---- game data: a copy of the assets with one bad file at a time, checked by --validate
bad_assets() {  # bad_assets NAME: a fresh copy of the assets in $work/NAME
  rm -rf "$work/$1" && cp -r "$src/assets" "$work/$1" && echo "$work/$1"
}
assets=$(bad_assets deep-scene)
python3 -c 'import sys; n = 10000; print("{\"objects\": [" + "{\"name\": \"A\", \"children\": [" * n + "]}" * n + "]}")' \
  >"$assets/scenes/Sandbox.scene.json"
expect deep-scene 1 "scenes/Sandbox.scene.json: refused: it nests deeper than 64 levels" \
  env ROTORLANCE_ASSETS="$assets" "$exe" --validate
assets=$(bad_assets mixer)
sed -i 's/"property": "volume"}/"property": 3}/' "$assets/audio/mixer.json"
expect mixer-property 1 '"property" must be "volume" or "lowpass"' env ROTORLANCE_ASSETS="$assets" "$exe" --validate
expect mixer-property-game 0 '"property" must be "volume" or "lowpass"' \
  env ROTORLANCE_ASSETS="$assets" "$exe" --headless --frames 2 --data-dir "$data"
assets=$(bad_assets outside)
echo "the first bytes of a private file" >"$work/private.prefab.json"
python3 - "$assets/scenes/Sandbox.scene.json" "$work/private.prefab.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
scene["objects"] += [{"prefab": sys.argv[2], "name": "Absolute"},
                     {"prefab": "../../private.prefab.json", "name": "Relative"}]
json.dump(scene, open(sys.argv[1], "w"))
PY
expect path-absolute 1 '"'"$work/private.prefab.json"'": refused: an absolute path' \
  env ROTORLANCE_ASSETS="$assets" "$exe" --validate
grep -qF '"../../private.prefab.json": refused: a path that leaves the assets folder' "$work/path-absolute.out" "$work/path-absolute.err" ||
  fail "path-relative: not refused"
grep -qF "first bytes" "$work/path-absolute.out" "$work/path-absolute.err" && fail "a foreign file's bytes reached the output"

# ---- stored files
cloud="$work/cloud-data"
mkdir -p "$cloud/cloud"
echo '{"format": "1", "playerId": "x", "playerName": "y"}' >"$cloud/cloud/account.json"
expect cloud-format-text 0 "account.json is unreadable (not the expected content)" \
  "$exe" --headless --script "$(script cloud '{"steps": [{"seconds": 2}, {"expect": {"/MenuCanvas/MainScreen/GPGMessage:Text.text": "Login failed!"}}]}')" --data-dir "$cloud"
grep -qF '"format": "1"' "$cloud/cloud/account.json" || fail "cloud-format-text: the account file was changed"

# A link planted under the name the save's temporary file once had (the process id is the
# shell's, kept by exec) must not be followed.
links="$work/links"
mkdir -p "$links"
echo precious >"$work/victim"
bash -c 'ln -s "$1" "$2/prefs.json.tmp-$$" && exec "$3" --headless --frames 3 --data-dir "$2"' _ \
  "$work/victim" "$links" "$exe" >/dev/null 2>&1 || fail "planted-link: the run failed"
[ "$(cat "$work/victim")" = precious ] || fail "planted-link: the save wrote through the link"
[ -f "$links/prefs.json" ] && [ ! -L "$links/prefs.json" ] || fail "planted-link: no saved prefs.json of its own"

# Under a file-size limit the saves fail and say so; the game is not killed and leaves no
# temporary file.
limited="$work/limited"
mkdir -p "$limited"
python3 -c 'import json; print(json.dumps({"format": 1, "int": {"k%d" % i: i for i in range(400)}}))' \
  >"$limited/prefs.json"
cp "$limited/prefs.json" "$work/limited.before"
(ulimit -f 4 && exec "$exe" --headless --frames 3 --data-dir "$limited") >/dev/null 2>"$work/limited.err"
status=$?
[ "$status" = 0 ] || fail "file-size-limit: exit $status (killed by a signal above 128)"
grep -qF "Could not save preferences" "$work/limited.err" || fail "file-size-limit: the failed save was not reported"
ls "$limited" "$limited/cloud" 2>/dev/null | grep -q '\.tmp-' && fail "file-size-limit: a temporary file was left"
cmp -s "$limited/prefs.json" "$work/limited.before" || fail "file-size-limit: the old file was not kept whole"

# Temporary files of a killed save are removed at start, in cloud/ too.
stale="$work/stale"
mkdir -p "$stale/cloud/saves"
dead=$(bash -c 'echo $$')
for f in prefs.json cloud/account.json cloud/saves/HoldSlot.json; do echo half >"$stale/$f.tmp-$dead"; done
"$exe" --headless --frames 2 --data-dir "$stale" >/dev/null 2>&1 || fail "stale: the run failed"
find "$stale" -name "*.tmp-*" | grep -q . && fail "stale: temporary files of a killed save are still there"

# prefs.json that is a folder: left alone, never moved aside as corrupt.
folder="$work/folder"
mkdir -p "$folder/prefs.json"
expect prefs-folder 0 "cannot be read (it is not a file)" "$exe" --headless --frames 2 --data-dir "$folder"
[ -d "$folder/prefs.json" ] && ! ls "$folder" | grep -q corrupt || fail "prefs-folder: the folder was moved"

# One bad value keeps every other entry; looking at it with prefs list moves nothing.
entries="$work/entries"
mkdir -p "$entries"
"$exe" prefs set Lives 5 --data-dir "$entries" || fail "prefs set"
python3 - "$entries/prefs.json" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs["float"]["Huge"] = 1e39
prefs["int"]["Three"] = 3.0
json.dump(prefs, open(sys.argv[1], "w"))
PY
cp "$entries/prefs.json" "$work/entries.before"
expect prefs-list-bad-entry 1 '"float" entry "Huge" is out of range' "$exe" prefs list --data-dir "$entries"
cmp -s "$entries/prefs.json" "$work/entries.before" && [ "$(ls "$entries")" = prefs.json ] ||
  fail "prefs-list-bad-entry: prefs list changed the folder"
"$exe" --headless --frames 2 --data-dir "$entries" >/dev/null 2>&1
[ "$("$exe" prefs get Lives --data-dir "$entries")" = 5 ] || fail "bad-entry: Lives was lost"
ls "$entries" | grep -q 'prefs.json.corrupt-' || fail "bad-entry: the file as it was is not kept"

# A screenshot run without --frames ends after its picture.
expect screenshot-ends 0 "Screenshot written" "$exe" --headless --screenshot "$work/shot.png" --at-frame 3 --data-dir "$data"

[ "$failures" -eq 0 ] && echo "every bad input is refused plainly" || exit 1
