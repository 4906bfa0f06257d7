#!/usr/bin/python3
"""Makes audio/success.ogg, the sound of a finished task scene: a rising glockenspiel
arpeggio over a soft marimba chord. Needs python3-mido, fluidsynth, the FluidR3 General MIDI
sound font (fluid-soundfont-gm) and oggenc (vorbis-tools).

    assets/tools/make_success_sound.py [SOUNDFONT]
"""
import os
import subprocess
import sys
import tempfile

import mido

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "audio", "success.ogg")
SOUNDFONT = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/sounds/sf2/FluidR3_GM.sf2"

GLOCKENSPIEL, MARIMBA = 9, 12
TICKS = 480


def song():
    mid = mido.MidiFile(ticks_per_beat=TICKS)
    melody = mido.MidiTrack()
    chord = mido.MidiTrack()
    mid.tracks += [melody, chord]
    melody.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(150)))
    melody.append(mido.Message("program_change", channel=0, program=GLOCKENSPIEL))
    chord.append(mido.Message("program_change", channel=1, program=MARIMBA))
    # C E G C' up, then a held E' over the chord: a small "ta-da".
    steps = [(72, TICKS // 4), (76, TICKS // 4), (79, TICKS // 4), (84, TICKS // 2), (88, TICKS * 2)]
    for note, length in steps:
        melody.append(mido.Message("note_on", channel=0, note=note, velocity=100, time=0))
        melody.append(mido.Message("note_off", channel=0, note=note, velocity=0, time=length))
    chord.append(mido.Message("note_on", channel=1, note=60, velocity=70, time=TICKS * 5 // 4))
    for note in (64, 67):
        chord.append(mido.Message("note_on", channel=1, note=note, velocity=70, time=0))
    chord.append(mido.Message("note_off", channel=1, note=60, velocity=0, time=TICKS * 2))
    for note in (64, 67):
        chord.append(mido.Message("note_off", channel=1, note=note, velocity=0, time=0))
    return mid


def main():
    with tempfile.TemporaryDirectory() as tmp:
        midi = os.path.join(tmp, "success.mid")
        wav = os.path.join(tmp, "success.wav")
        song().save(midi)
        subprocess.run(["fluidsynth", "-ni", "-F", wav, "-r", "44100", "-g", "1.2", SOUNDFONT, midi],
                       check=True, stdout=subprocess.DEVNULL)
        trimmed = os.path.join(tmp, "trimmed.wav")
        # Cut the long ring the synthesiser leaves and fade the tail.
        subprocess.run(["sox", wav, trimmed, "trim", "0", "2.4", "fade", "t", "0", "2.4", "0.6"], check=True)
        subprocess.run(["oggenc", "-Q", "-q", "4", "-o", OUT, trimmed], check=True)


if __name__ == "__main__":
    main()
