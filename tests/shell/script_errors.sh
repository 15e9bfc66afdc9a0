#!/usr/bin/env bash
# Scripted play from the command line: a wrong script exits 2 naming its step, a failed
# expectation exits 1, a run is reproducible, and the shipped data validates.
set -uo pipefail
exe=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | exit status | step named in the report | script
cases=(
  'not-json|2|0|{"steps": [ {"frames": 1} '
  'no-steps|2|0|{"scene": 0}'
  'unknown-step|2|2|{"steps": [{"frames": 1}, {"jump": 3}]}'
  'two-kinds|2|1|{"steps": [{"frames": 1, "seconds": 2}]}'
  'negative-frames|2|1|{"steps": [{"frames": -4}]}'
  'unknown-class|2|1|{"steps": [{"expect": {"NoSuchClass.score": 1}}]}'
  'unknown-component|2|1|{"steps": [{"expect": {"/Sandbox:NoSuchType.speed": 1}}]}'
  'bad-matcher|2|1|{"steps": [{"expect": {"Time.time": {"near": "soon"}}}]}'
  'unknown-scene|2|0|{"scene": "Atlantis", "steps": []}'
  'set-missing-object|2|2|{"steps": [{"frames": 1}, {"set": {"/Nowhere.position": [0, 0, 0]}}]}'
  'read-only-value|2|1|{"steps": [{"set": {"Time.frameCount": 3}}]}'
  'tap-nowhere|2|1|{"steps": [{"tap": "/Nowhere"}]}'
  'failed-expectation|1|-|{"steps": [{"frames": 2}, {"expect": {"Time.frameCount": 3}}]}'
  'passing|0|-|{"steps": [{"frames": 2}, {"expect": {"Time.frameCount": 2}}]}'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name want step script <<<"$entry"
  printf '%s' "$script" >"$work/$name.json"
  "$exe" --headless --script "$work/$name.json" --data-dir "$work/data" >"$work/$name.out" 2>"$work/$name.err"
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $name: exit $got, wanted $want"; cat "$work/$name.err"; failures=$((failures + 1)); continue
  fi
  if [ "$step" != "-" ]; then
    named=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["error"]["step"])' "$work/$name.out" 2>/dev/null)
    if [ "$named" != "$step" ]; then
      echo "FAIL $name: report names step '$named', wanted $step"; cat "$work/$name.out"; failures=$((failures + 1))
    fi
    grep -q "step $step" "$work/$name.err" || { echo "FAIL $name: stderr does not name step $step"; failures=$((failures + 1)); }
  fi
done

# A missing script file is refused by the command line itself.
"$exe" --headless --script "$work/absent.json" >/dev/null 2>&1
[ $? -ne 0 ] || { echo "FAIL missing script file accepted"; failures=$((failures + 1)); }

# One seed, one report.
scenario="$src/tests/scenarios/sandbox.json"
"$exe" --headless --script "$scenario" --seed 11 --data-dir "$work/data" >"$work/a.json" 2>/dev/null
"$exe" --headless --script "$scenario" --seed 11 --data-dir "$work/data" >"$work/b.json" 2>/dev/null
cmp -s "$work/a.json" "$work/b.json" || { echo "FAIL two runs with one seed differ"; failures=$((failures + 1)); }

"$exe" --validate >"$work/validate.out" 2>&1 || { echo "FAIL the shipped data does not validate"; cat "$work/validate.out"; failures=$((failures + 1)); }

"$exe" --headless --frames 3 --data-dir "$work/data" >/dev/null 2>&1 || { echo "FAIL a plain headless run failed"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all script cases behave" || exit 1
