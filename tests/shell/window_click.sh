#!/usr/bin/env bash
# The game in a real window under a virtual X server: a click reaches the pointer handling at
# the right place (y measured from the bottom), and a screenshot of the window shows the scene.
# Usage: window_click.sh PATH-TO-ROTORLANCE SOURCE-DIR. Exit 77 (skipped) without Xvfb.
set -uo pipefail
game=$1
src=$2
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

# A scene of its own at build index 0: a camera over a lit box, whatever the game's scenes hold.
cp -r "$src/assets" "$work/assets"
cat >"$work/assets/scenes/WindowCheck.scene.json" <<'JSON'
{ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 2, -6], "rotation": [15, 0, 0] },
    "components": [ { "type": "Camera" } ] },
  { "name": "Sun", "transform": { "rotation": [50, -30, 0] },
    "components": [ { "type": "Light", "lightType": "Directional", "shadows": "Hard" } ] },
  { "name": "Box", "transform": { "position": [0, 0.5, 0], "rotation": [0, 30, 0] },
    "components": [ { "type": "MeshRenderer", "mesh": "box", "inlineMaterial": { "_Color": [0.9, 0.3, 0.2] } } ] },
  { "name": "Ground", "transform": { "scale": [3, 1, 3] },
    "components": [ { "type": "MeshRenderer", "mesh": "plane", "inlineMaterial": { "_Color": [0.3, 0.6, 0.3] } } ] }
] }
JSON
echo '{ "scenes": ["scenes/WindowCheck.scene.json"] }' >"$work/assets/build.json"

source "$(dirname "$0")/lib/xvfb.sh"
start_xvfb 90 120
ROTORLANCE_ASSETS="$work/assets" ROTORLANCE_DEBUG_INPUT=1 SDL_AUDIODRIVER=dummy \
  "$game" --offline --data-dir "$work/data" --frames 20000 --screenshot "$work/shot.png" --at-frame 200 \
  >"$work/out.log" 2>&1 &
game_pid=$!
pids+=($game_pid)

window=$(timeout 20 xdotool search --sync --onlyvisible --name Rotorlance 2>/dev/null | head -n1)
if [ -z "$window" ]; then
  echo "FAIL: no window appeared"; cat "$work/out.log"; exit 1
fi
# Click at (200, 150) from the window's top-left: the game sees y from the bottom, 720 - 150.
# A window that has only just appeared may not listen to the pointer yet (a slow sanitizer
# build, a busy machine): the click is made again until one arrives. The game runs until its
# picture is written too, then it is told to quit.
for _ in $(seq 20); do
  xdotool mousemove --window "$window" 200 150 click 1
  for _ in $(seq 30); do
    grep -q "Pointer 0 up" "$work/out.log" && break 2
    kill -0 "$game_pid" 2>/dev/null || break 2
    sleep 0.1
  done
done
for _ in $(seq 600); do
  grep -q "Screenshot written" "$work/out.log" && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
# SDL turns the signal into a quit, so the game closes as from its window's close button.
kill -TERM "$game_pid" 2>/dev/null
wait "$game_pid"
status=$?
cat "$work/out.log"
[ "$status" -eq 0 ] || { echo "FAIL: the game exited with $status"; exit 1; }
grep -q "Window 1280x720 opened" "$work/out.log" || { echo "FAIL: the window did not report opening"; exit 1; }
grep -q "Pointer 0 down at (200, 570)" "$work/out.log" || { echo "FAIL: the click did not arrive at (200, 570)"; exit 1; }
grep -q "Pointer 0 up at (200, 570)" "$work/out.log" || { echo "FAIL: the release did not arrive"; exit 1; }
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot was written"; exit 1; }

# The picture must show a scene: many colours, not one cleared colour.
python3 - "$work/shot.png" <<'PY' || exit 1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width, height = 8, b"", 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour == 6, "expected 8-bit RGBA"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * 4
colours = set()
prev = bytearray(stride)
i = 0
for y in range(height):
    f = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
    for x in range(stride):
        a = line[x - 4] if x >= 4 else 0
        b = prev[x]
        c = prev[x - 4] if x >= 4 else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    if y % 8 == 0:
        for x in range(0, stride, 32):
            colours.add(bytes(line[x:x + 3]))
    prev = line
print(f"screenshot {width}x{height}, {len(colours)} distinct sampled colours")
if (width, height) != (1280, 720): sys.exit(f"FAIL: screenshot is {width}x{height}")
if len(colours) < 20: sys.exit("FAIL: the screenshot looks blank")
PY
echo "window click and screenshot: ok"
