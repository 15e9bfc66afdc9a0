#!/usr/bin/env bash
# Generates the scene props' sounds with sox into assets/sounds/props/ (mono, 22.05 kHz,
# 16-bit): desert wind gusts for the random ambience and the checkpoint's alarm.
# Repeatable: running it again rewrites byte-identical files.
set -euo pipefail

command -v sox >/dev/null || { echo "make_prop_sounds: sox is required (apt-get install sox)" >&2; exit 1; }

OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds/props"
mkdir -p "$OUT"
FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)
SOX=(sox -R -D -V1)

# wind FILE SECONDS CENTRE_HZ: a gust of filtered noise that swells and dies away.
wind() {
  "${SOX[@]}" -n "${FORMAT[@]}" "$1" synth "$2" brownnoise band "$3" "$(($3 / 2))" \
    tremolo 0.6 35 fade q "$(awk "BEGIN{print $2 * 0.35}")" "$2" "$(awk "BEGIN{print $2 * 0.45}")" gain -n -9
}
wind "$OUT/wind_gust1.wav" 3.5 420
wind "$OUT/wind_gust2.wav" 4.2 300
wind "$OUT/wind_gust3.wav" 3.0 560

# Two tones, three times: the checkpoint's alarm, brought to the gusts' peak level.
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
"${SOX[@]}" -n "${FORMAT[@]}" "$TMP/tones.wav" synth 0.25 square 740 : synth 0.25 square 554 \
  : synth 0.25 square 740 : synth 0.25 square 554 : synth 0.25 square 740 : synth 0.25 square 554
"${SOX[@]}" "$TMP/tones.wav" "${FORMAT[@]}" "$OUT/checkpoint_alarm.wav" lowpass 2500 fade 0.01 1.5 0.1 gain -n -9
