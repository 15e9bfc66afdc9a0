#!/usr/bin/env bash
# Generates the game's sound clips with sox into assets/sounds/ (mono, 22.05 kHz, 16-bit).
# Repeatable: running it again rewrites byte-identical files.
set -euo pipefail

command -v sox >/dev/null || { echo "make_sounds: sox is required (apt-get install sox)" >&2; exit 1; }

OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

FORMAT=(-r 22050 -c 1 -b 16 -e signed-integer)
# -R seeds the noise generators the same way every run; -D keeps dither noise out.
SOX=(sox -R -D -V1)

# gen FILE EFFECTS...: a clip synthesised from nothing.
gen() {
  local file=$1
  shift
  "${SOX[@]}" -n "${FORMAT[@]}" "$file" "$@"
}

# note FILE SEMITONES SECONDS [WAVE] [GAIN_DB]: one plucked note; semitones count from A4
# (440 Hz); "r" is a rest.
note() {
  local file=$1 pitch=$2 len=$3 wave=${4:-square} gain=${5:--12}
  if [[ $pitch == r ]]; then
    gen "$file" trim 0 "$len"
  else
    gen "$file" synth "$len" "$wave" "%$pitch" lowpass 3500 \
      fade q 0.004 "$len" "$(awk "BEGIN{print $len * 0.6}")" gain "$gain"
  fi
}

# sequence FILE WAVE GAIN SECONDS_PER_STEP NOTE[:STEPS]...: notes one after another.
sequence() {
  local file=$1 wave=$2 gain=$3 step=$4
  shift 4
  local parts=() i=0
  for n in "$@"; do
    local pitch=${n%%:*} steps=1
    [[ $n == *:* ]] && steps=${n##*:}
    local part="$TMP/$(basename "$file" .wav)_$i.wav"
    note "$part" "$pitch" "$(awk "BEGIN{print $step * $steps}")" "$wave" "$gain"
    parts+=("$part")
    i=$((i + 1))
  done
  "${SOX[@]}" "${parts[@]}" "$file"
}

# ---- player helicopter and weapons ----

# Ten blade passes of a low thump; each ends near silence, so the loop seam is clean.
gen "$OUT/rotor_loop.wav" synth 0.125 brownnoise synth sine mix 58 lowpass 400 \
  fade q 0.004 0.125 0.11 norm -4 repeat 9

gen "$OUT/gun_shot.wav" synth 0.12 whitenoise synth 0.12 sine mix 140-60 lowpass 4000 highpass 120 \
  fade l 0.001 0.12 0.115 norm -3

gen "$OUT/laser_zap.wav" synth 0.25 square 1600-180 lowpass 5000 fade q 0.003 0.25 0.2 norm -6

gen "$OUT/plasma_shot.wav" synth 0.4 sawtooth 700-150 tremolo 32 70 lowpass 2600 \
  fade q 0.005 0.4 0.25 norm -5

gen "$OUT/missile_launch.wav" synth 0.8 pinknoise synth 0.8 sine mix 220-900 lowpass 3500 \
  fade q 0.04 0.8 0.55 norm -4

gen "$OUT/special_rocket_launch.wav" synth 1.3 brownnoise synth 1.3 sawtooth mix 70-420 \
  overdrive 8 lowpass 2200 fade q 0.02 1.3 0.9 norm -3

gen "$OUT/explosion_small.wav" synth 0.7 brownnoise synth whitenoise mix lowpass 1800 \
  overdrive 6 fade l 0.002 0.7 0.68 norm -3

gen "$OUT/explosion_large.wav" synth 1.8 brownnoise synth 1.8 sine mix 48-26 lowpass 900 \
  overdrive 12 reverb 40 fade l 0.003 1.8 1.75 norm -2

gen "$OUT/shield_up.wav" synth 0.9 sine 110-220 synth 0.9 sine mix 220-440 tremolo 14 40 \
  fade q 0.08 0.9 0.3 norm -5

gen "$OUT/shield_hit.wav" synth 0.35 sine 880 synth sine mix 1330 synth whitenoise mix \
  highpass 500 fade l 0.001 0.35 0.34 norm -5

gen "$OUT/lightning_loop.wav" synth 1.0 whitenoise synth square amod 23 synth square amod 7 \
  synth sawtooth mix 100 highpass 900 overdrive 10 norm -7

# ---- pickups and rewards ----

sequence "$TMP/pickup.wav" sine -4 0.07 15 19 24:3
sequence "$TMP/power_up.wav" square -14 0.06 3 7 10 15 19 22 27:4
sequence "$TMP/coin.wav" square -14 0.07 14 19:4
sequence "$TMP/extra_life.wav" triangle -6 0.1 10 15 19 22 19 22 27:5
# Touchdown on the helipad: a rising fanfare that lands on a held high note.
sequence "$TMP/level_won_lead.wav" square -14 0.12 3 7 10 15:2 10 15:7
sequence "$TMP/level_won_bass.wav" triangle -8 0.24 -21 -14 -9:2 -21:4
"${SOX[@]}" -m "$TMP/level_won_lead.wav" "$TMP/level_won_bass.wav" "$TMP/level_won.wav"
for clip in pickup power_up coin extra_life level_won; do
  "${SOX[@]}" "$TMP/$clip.wav" "$OUT/$clip.wav" norm -4
done

# ---- enemies ----

gen "$OUT/enemy_gun_shot.wav" synth 0.15 whitenoise synth 0.15 sine mix 90-45 lowpass 1500 \
  fade l 0.001 0.15 0.145 norm -4

gen "$OUT/enemy_missile.wav" synth 0.6 pinknoise synth 0.6 sine mix 1300-500 lowpass 4000 \
  fade q 0.03 0.6 0.4 norm -5

gen "$OUT/heli_crash.wav" synth 2.2 brownnoise synth 2.2 sawtooth mix 500-50 overdrive 14 \
  lowpass 1500 reverb 30 fade l 0.01 2.2 1.8 norm -2

# Alarm: two tones three times over.
note "$TMP/alarm_hi.wav" 3 0.25 square -10
note "$TMP/alarm_lo.wav" -3 0.25 square -10
"${SOX[@]}" "$TMP"/alarm_{hi,lo}.wav "$TMP"/alarm_{hi,lo}.wav "$TMP"/alarm_{hi,lo}.wav \
  "$OUT/boss_warning.wav"

# ---- interface ----

gen "$OUT/ui_click.wav" synth 0.03 square 2200 synth whitenoise mix fade l 0 0.03 0.028 norm -8

# ---- music (loops: whole bars, each note ends before the next starts) ----

# Menu: a calm tune in C major over a bass line, 4 bars of 4 beats at 120 bpm.
sequence "$TMP/menu_melody.wav" square -16 0.25 \
  3 7 10 7 15 10:2 7 5 8 12 8 17:2 12 10 14 17 14 19:2 17 15 14 10:2 7:2 3:4
sequence "$TMP/menu_bass.wav" triangle -6 0.5 \
  -21 -21 -14 -14 -16 -16 -14 -14 -23 -23 -16 -16 -14 -14 -21 -21
"${SOX[@]}" -m "$TMP/menu_melody.wav" "$TMP/menu_bass.wav" "$OUT/menu_music.wav" norm -3

# Level: a driving tune in A minor with a kick on every beat, 4 bars at 150 bpm.
sequence "$TMP/level_melody.wav" sawtooth -18 0.2 \
  0 3 7 12 10 7 3 7 5 8 12 17 15 12 8 12 \
  3 7 10 15 14 10 7 10 2 5 10 14 12:2 0:2
sequence "$TMP/level_bass.wav" square -14 0.2 \
  -24 -24 -12 -24 -24 -24 -12 -24 -19 -19 -7 -19 -19 -19 -7 -19 \
  -21 -21 -9 -21 -21 -21 -9 -21 -17 -17 -5 -17 -24 -12 -24 -12
gen "$TMP/kick.wav" synth 0.4 sine 110-40 fade l 0.002 0.4 0.38 gain -4
"${SOX[@]}" "$TMP/kick.wav" "$TMP/kicks.wav" repeat 15
"${SOX[@]}" -m "$TMP/level_melody.wav" "$TMP/level_bass.wav" "$TMP/kicks.wav" \
  "$OUT/level_music.wav" norm -3

echo "make_sounds: wrote $(ls "$OUT"/*.wav | wc -l) clips to $OUT"
