#!/usr/bin/env bash
# Rebuilds every sound of the game into data/: the synthesised effects and menu music (our
# generator in this folder, built here with CMake) and the team-radio voice clips (espeak-ng
# through a radio chain in sox, encoded by oggenc). Every step is seeded or deterministic,
# so a rerun writes the same bytes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$root/data"
build="${KORVANE_SOUND_BUILD:-$root/build-snd/sound-generator}"

for tool in cmake ninja espeak-ng sox oggenc; do
    command -v "$tool" >/dev/null || {
        echo "make_sounds: $tool is missing (apt-get install cmake ninja-build espeak-ng sox vorbis-tools)" >&2
        exit 1
    }
done

cmake -S "$root/tools/sounds" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
"$build/korvane_make_sounds" "$data"

# ---- Team radio ------------------------------------------------------------------------------
voice_dir="$data/Media/Sounds/Voice"
mkdir -p "$voice_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file name, then what the race engineer says
clips=(
    "0:zero" "1:one" "2:two" "3:three" "4:four" "5:five" "6:six" "7:seven" "8:eight" "9:nine"
    "10:ten" "11:eleven" "12:twelve" "13:thirteen" "14:fourteen" "15:fifteen" "16:sixteen"
    "17:seventeen" "18:eighteen" "19:nineteen" "20:twenty" "30:thirty" "40:forty" "50:fifty"
    "60:sixty" "secs:seconds" "min:minute" "mins:minutes" "point:point" "fuellow:fuel is low"
)

serial=7100
for clip in "${clips[@]}"; do
    name="${clip%%:*}"
    text="${clip#*:}"
    serial=$((serial + 1))
    espeak-ng -v en-gb+m3 -s 165 -p 42 -a 160 -w "$work/raw.wav" "$text"
    # Trim the synthesiser's silences, then the radio: a narrow telephone band, squeezed and
    # slightly overdriven, with a short breath of air before and after.
    sox -R -D "$work/raw.wav" -r 22050 -b 16 "$work/speech.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -8 \
        highpass 300 lowpass 3400 \
        compand 0.005,0.12 -80,-80,-50,-24,-20,-10,0,-5 -6 -12 0.005 \
        overdrive 6 gain -8 highpass 300 lowpass 3400 \
        pad 0.04 0.06
    length=$(soxi -s "$work/speech.wav")
    # A touch of static under the voice, from sox's repeatable noise source.
    sox -R -D -n -r 22050 -c 1 -b 16 "$work/hiss.wav" synth "${length}s" whitenoise \
        vol 0.04 highpass 400 lowpass 3000
    sox -R -D -m -v 0.9 "$work/speech.wav" -v 0.9 "$work/hiss.wav" -b 16 "$work/radio.wav" gain -n -3
    oggenc -Q -q 3 -s "$serial" -o "$voice_dir/$name.ogg" "$work/radio.wav"
done
echo "sounds written to $data"
