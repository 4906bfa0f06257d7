#!/usr/bin/env bash
# Makes assets/audio/*.ogg again: the music and jingles composed in compose.py, rendered with
# FluidSynth and the FluidR3 General MIDI sound font, and the sounds no instrument makes
# (a pop, a camera shutter, animal calls) shaped with sox. Only making the sounds needs these
# packages; building and testing the game do not:
#   fluidsynth fluid-soundfont-gm vorbis-tools sox python3-mido
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../audio" 2>/dev/null && pwd || { mkdir -p "$here/../audio" && cd "$here/../audio" && pwd; })
font=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RATE=44100
MUSIC_RMS_DB=-20  # every piece is set to this loudness, so none stands out
EFFECT_RMS_DB=-17  # a little above the music, so that effects are heard over it
EFFECT_PEAK_DB=-3

rms_db() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { printf "%.2f", 20 * log($3) / log(10) }'; }
peak_db() {  # the larger of the highest and the lowest sample
    sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ { a = $3 } /Minimum amplitude/ { b = -$3 }
        END { if (b > a) a = b; printf "%.2f", 20 * log(a) / log(10) }'
}
encode() { oggenc -Q -q "${3:-3}" "$1" -o "$out/$2.ogg"; }

render() {  # MIDI -> mono WAV with the silence before the first note and after the tail cut
    fluidsynth -ni -q -F "$work/$1.stereo.wav" -r $RATE -g 0.8 "$font" "$work/$1.mid" > /dev/null
    sox "$work/$1.stereo.wav" -b 16 "$work/$1.cut.wav" remix - \
        silence 1 0.002 -55d reverse silence 1 0.002 -60d reverse
}

/usr/bin/python3 "$here/compose.py" "$work"

# Music: played once, then again after a pause, so each piece starts on its first note and its
# tail fades to nothing, and all of them share one loudness.
for piece in music-town music-meadow music-toybox music-ocean music-stars music-party; do
    render "$piece"
    sox "$work/$piece.cut.wav" "$work/$piece.faded.wav" fade q 0.005 -0 1.5
    gain=$(awk -v r="$(rms_db "$work/$piece.faded.wav")" -v t=$MUSIC_RMS_DB 'BEGIN { printf "%.2f", t - r }')
    sox "$work/$piece.faded.wav" "$work/$piece.wav" gain "$gain"
    encode "$work/$piece.wav" "$piece" 2
done

# Instrument jingles.
render success
sox "$work/success.cut.wav" "$work/success-shaped.wav" fade q 0.002 -0 0.6
render click
sox "$work/click.cut.wav" "$work/click-shaped.wav" trim 0 0.14 fade q 0.001 -0 0.06

synth() {  # name seconds synth-arguments... (then effects after --)
    local name=$1 len=$2
    shift 2
    sox -n -r $RATE -b 16 -c 1 "$work/$name.wav" synth "$len" "$@"
}
join() {  # out in... : one after another
    local name=$1
    shift
    sox "$@" "$work/$name.wav"
}
gap() { sox -n -r $RATE -b 16 -c 1 "$work/gap$1.wav" trim 0 "$1"; echo "$work/gap$1.wav"; }
finish() {  # name [loudness]: set to the effect loudness (never above the peak limit), encode
    local gain
    gain=$(awk -v r="$(rms_db "$work/$1.wav")" -v p="$(peak_db "$work/$1.wav")" \
        -v t="${2:-$EFFECT_RMS_DB}" -v m=$EFFECT_PEAK_DB 'BEGIN { g = t - r; if (p + g > m) g = m - p; printf "%.2f", g }')
    sox "$work/$1.wav" "$work/$1.final.wav" gain "$gain"
    encode "$work/$1.final.wav" "$1"
}

# A sticker pop: a quick upward sweep with a soft puff of air at its start.
synth pop-tone 0.11 sine 320-1350 fade q 0.002 0.11 0.08
synth pop-air 0.11 pinknoise fade q 0.001 0.02 0.019 highpass 1200 gain -14
sox -m "$work/pop-tone.wav" "$work/pop-air.wav" "$work/pop.wav"
finish pop

# A deleted sticker's puff: a short soft breath of air, quieter than the other effects.
synth delete-puff 0.26 pinknoise bandpass 700 900h fade q 0.01 0.26 0.2
finish delete-puff $((EFFECT_RMS_DB - 7))

# A camera shutter: the blade opens and snaps shut, with a faint whirr between.
synth blade1 0.03 whitenoise gain -6 highpass 1800 lowpass 8000 fade q 0.0005 0.03 0.028
synth whirr 0.07 brownnoise bandpass 600 400h gain -20 fade q 0.01 0.07 0.03
synth blade2 0.045 whitenoise highpass 900 lowpass 4500 fade q 0.0005 0.045 0.04
join shutter "$work/blade1.wav" "$work/whirr.wav" "$work/blade2.wav"
finish shutter

# Animal calls.
synth chirp1 0.07 sine 2600-4300 fade q 0.005 0.07 0.04
synth chirp2 0.06 sine 2900-4600 fade q 0.005 0.06 0.035
synth chirp3 0.12 sine 4200-2700 fade q 0.005 0.12 0.07
join animal-bird "$work/chirp1.wav" "$(gap 0.05)" "$work/chirp2.wav" "$(gap 0.04)" "$work/chirp3.wav"
finish animal-bird

synth meow-up 0.28 sawtooth 430-720
synth meow-down 0.42 sawtooth 720-380
join meow-raw "$work/meow-up.wav" "$work/meow-down.wav"
sox "$work/meow-raw.wav" "$work/animal-cat.wav" bandpass 1100 900h lowpass 3000 tremolo 6 15 fade q 0.06 -0 0.25
finish animal-cat

synth animal-cow 1.2 sawtooth 135-100 lowpass 700 lowpass 900 tremolo 4.5 25 fade q 0.18 1.2 0.45
finish animal-cow

synth quack1 0.17 square 270-215 bandpass 1300 800h overdrive 4 fade q 0.008 0.17 0.09
synth quack2 0.2 square 255-200 bandpass 1250 800h overdrive 4 fade q 0.008 0.2 0.11
join animal-duck "$work/quack1.wav" "$(gap 0.09)" "$work/quack2.wav"
finish animal-duck

synth woof1 0.13 sawtooth 430-240 bandpass 850 700h overdrive 6 fade q 0.006 0.13 0.08
synth woof2 0.15 sawtooth 400-220 bandpass 800 700h overdrive 6 fade q 0.006 0.15 0.1
join animal-dog "$work/woof1.wav" "$(gap 0.11)" "$work/woof2.wav"
finish animal-dog

# A sheep's bleat: a nasal buzz that wavers quickly, falling a little at its end.
synth baa1 0.16 sawtooth 300-330
synth baa2 0.62 sawtooth 330-270
join baa-raw "$work/baa1.wav" "$work/baa2.wav"
sox "$work/baa-raw.wav" "$work/animal-sheep.wav" bandpass 1000 900h lowpass 2800 tremolo 17 70 fade q 0.04 -0 0.3
finish animal-sheep

# A pig's two grunts: low, rough and short.
synth oink1 0.15 square 190-140 lowpass 900 overdrive 8 tremolo 38 60 fade q 0.01 0.15 0.07
synth oink2 0.19 square 175-125 lowpass 850 overdrive 8 tremolo 34 60 fade q 0.01 0.19 0.09
join animal-pig "$work/oink1.wav" "$(gap 0.1)" "$work/oink2.wav"
finish animal-pig

# A rooster's crow: three short rising notes and a long one that falls away.
synth crow1 0.12 sawtooth 560-700 bandpass 1400 1100h fade q 0.01 0.12 0.03
synth crow2 0.12 sawtooth 700-760 bandpass 1400 1100h fade q 0.01 0.12 0.03
synth crow3 0.14 sawtooth 760-900 bandpass 1500 1100h fade q 0.01 0.14 0.03
synth crow4 0.55 sawtooth 900-620 bandpass 1500 1100h tremolo 9 25 fade q 0.01 0.55 0.3
join animal-rooster "$work/crow1.wav" "$work/crow2.wav" "$work/crow3.wav" "$work/crow4.wav"
finish animal-rooster

# A penguin's honk: two braying squeaks, not a song bird's chirp.
synth honk1 0.16 square 420-520 bandpass 1200 900h overdrive 5 fade q 0.01 0.16 0.06
synth honk2 0.24 square 480-380 bandpass 1200 900h overdrive 5 fade q 0.01 0.24 0.12
join animal-penguin "$work/honk1.wav" "$(gap 0.07)" "$work/honk2.wav"
finish animal-penguin

# A fish makes no call: three bubbles rising instead, each a quick upward blip.
synth blub1 0.07 sine 280-900 fade q 0.004 0.07 0.04
synth blub2 0.06 sine 360-1100 fade q 0.004 0.06 0.035
synth blub3 0.08 sine 240-800 fade q 0.004 0.08 0.045
join animal-fish "$work/blub1.wav" "$(gap 0.06)" "$work/blub2.wav" "$(gap 0.05)" "$work/blub3.wav"
finish animal-fish $((EFFECT_RMS_DB - 3))

# A rabbit makes no call either: a soft sniff-sniff and the thump of a hind foot, gentle
# enough for an animal children know as quiet.
synth sniff1 0.06 pinknoise highpass 2500 lowpass 7000 fade q 0.005 0.06 0.03
synth sniff2 0.07 pinknoise highpass 2500 lowpass 7000 fade q 0.005 0.07 0.035
synth thump 0.16 sine 95-55 fade q 0.002 0.16 0.12
join animal-rabbit "$work/sniff1.wav" "$(gap 0.05)" "$work/sniff2.wav" "$(gap 0.09)" "$work/thump.wav"
finish animal-rabbit $((EFFECT_RMS_DB - 3))

mv "$work/success-shaped.wav" "$work/success.wav" && finish success
mv "$work/click-shaped.wav" "$work/click.wav" && finish click

for f in "$out"/*.ogg; do
    printf '%-22s %6.1f s  rms %6.1f dB  peak %5.1f dB  %4d KB\n' "$(basename "$f")" \
        "$(soxi -D "$f")" "$(rms_db "$f")" "$(peak_db "$f")" $(( $(stat -c %s "$f") / 1024 ))
done
