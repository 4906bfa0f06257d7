#!/usr/bin/python3
"""Writes the game's music and instrument jingles as MIDI files (python3-mido).

    compose.py OUT_DIR

Each piece is written out bar by bar: a chord per bar (or two, split at the half), a melody,
and an accompaniment built from the chords (bass, pizzicato chords or broken chords, light
percussion). make_audio.sh renders the files with FluidSynth and the FluidR3 sound font.
"""
import random
import sys
from pathlib import Path

import mido

TICKS = 480  # per beat

# General MIDI programs (0-based) and percussion keys.
GLOCKENSPIEL, MARIMBA, FLUTE, PIZZICATO, ACOUSTIC_BASS, CELESTA = 9, 12, 73, 45, 32, 8
VIBRAPHONE, HARP, STRINGS = 11, 46, 48
KICK, SHAKER, TRIANGLE, LOW_WOODBLOCK, HIGH_WOODBLOCK, CLAP = 36, 70, 81, 77, 76, 39

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7)}


def note(name):
    """'C5' -> 72, 'F#4' -> 66, 'Bb5' -> 82."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def chord(name):
    """'Am' -> (root pitch class, triad intervals)."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    quality = name[len(root):]
    return note(root + "4") % 12, QUALITIES[quality]


def melody(tokens):
    """'E5/1 r/.5 G5/1.5' -> [(pitch or None, beats), ...]."""
    out = []
    for t in tokens.split():
        pitch, beats = t.split("/")
        out.append((None if pitch == "r" else note(pitch), float(beats)))
    return out


class Track:
    def __init__(self, channel, program=None, name=""):
        self.channel, self.program, self.name = channel, program, name
        self.events = []  # (tick, order, message)

    def add(self, start, beats, pitch, velocity):
        on, off = int(start * TICKS), int((start + beats) * TICKS) - 8
        self.events.append((on, 1, mido.Message("note_on", channel=self.channel, note=pitch, velocity=velocity)))
        self.events.append((off, 0, mido.Message("note_off", channel=self.channel, note=pitch, velocity=0)))

    def to_midi(self):
        track = mido.MidiTrack()
        track.append(mido.MetaMessage("track_name", name=self.name))
        if self.program is not None:
            track.append(mido.Message("program_change", channel=self.channel, program=self.program))
        now = 0
        for tick, _, msg in sorted(self.events, key=lambda e: (e[0], e[1])):
            track.append(msg.copy(time=tick - now))
            now = tick
        return track


class Piece:
    def __init__(self, name, tempo, beats_per_bar, seed):
        self.name, self.tempo, self.meter = name, tempo, beats_per_bar
        self.tracks = {}
        self.rng = random.Random(seed)
        self.length = 0.0

    def track(self, key, channel, program=None):
        if key not in self.tracks:
            self.tracks[key] = Track(channel, program, key)
        return self.tracks[key]

    def vel(self, base):
        return max(1, min(127, base + self.rng.randint(-6, 6)))

    def save(self, path):
        mid = mido.MidiFile(ticks_per_beat=TICKS)
        conductor = mido.MidiTrack()
        conductor.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.tempo)))
        conductor.append(mido.MetaMessage("time_signature", numerator=self.meter, denominator=4))
        mid.tracks.append(conductor)
        for t in self.tracks.values():
            mid.tracks.append(t.to_midi())
        mid.save(path)


def play_melody(piece, track, start, tokens, velocity, octave_shift=0):
    t = start
    for pitch, beats in melody(tokens):
        if pitch is not None:
            # Notes on the beat sound a little stronger than those between.
            accent = 8 if abs(t - round(t)) < 1e-6 and round(t - start) % piece.meter == 0 else 0
            track.add(t, beats * 0.95, pitch + 12 * octave_shift, piece.vel(velocity + accent))
        t += beats
    return t


def chord_spans(piece, start, chords):
    names = chords.split()
    span = piece.meter / len(names)
    return [(start + i * span, span, chord(n)) for i, n in enumerate(names)]


def bass_line(piece, track, start, chords, velocity, pattern):
    """pattern: beats of (offset, degree) where degree 0 = root, 1 = fifth, 2 = octave."""
    for s, span, (root, triad) in chord_spans(piece, start, chords):
        base = 36 + root if root < 8 else 24 + root
        for offset, degree, beats in pattern:
            if offset >= span:
                continue
            pitch = base + (0, 7, 12)[degree]
            track.add(s + offset, min(beats, span - offset), pitch, piece.vel(velocity))


def pizz_chords(piece, track, start, chords, velocity, beats):
    for s, span, (root, triad) in chord_spans(piece, start, chords):
        for b in beats:
            if b >= span:
                continue
            for i in triad:
                pitch = 60 + (root + i) % 12  # close voicing between A-flat 3 and G 4
                track.add(s + b, 0.4, pitch - 12 if pitch > 67 else pitch, piece.vel(velocity))


def broken_chords(piece, track, start, chords, velocity):
    """Eighth notes up and down the chord, an octave above middle C."""
    for s, span, (root, triad) in chord_spans(piece, start, chords):
        tones = [60 + root + i for i in triad] + [72 + root]
        order = tones + tones[-2:0:-1]
        for k in range(int(span * 2)):
            track.add(s + k * 0.5, 0.45, order[k % len(order)], piece.vel(velocity - (4 if k % 2 else 0)))


def held_chords(piece, track, start, chords, velocity):
    """Each chord held for its whole span, in close voicing around middle C."""
    for s, span, (root, triad) in chord_spans(piece, start, chords):
        for i in triad:
            pitch = 60 + (root + i) % 12
            track.add(s, span, pitch - 12 if pitch > 67 else pitch, piece.vel(velocity))


def check_bars(piece, bars):
    """Every bar's tune fills the bar exactly: a slip would shift the rest of the piece."""
    for chords, tune in bars:
        beats = sum(b for _, b in melody(tune))
        if abs(beats - piece.meter) > 1e-6:
            raise ValueError(f"{piece.name}: bar {chords} / {tune} has {beats} beats")


def percussion(piece, track, start, hits, velocity):
    for offset, key, accent in hits:
        track.add(start + offset, 0.2, key, piece.vel(velocity + accent))


def sunny_town(out):
    """Town scenes: a bright marimba tune over pizzicato strings, 4/4."""
    p = Piece("music-town", 126, 4, seed=1)
    lead, strings = p.track("marimba", 0, MARIMBA), p.track("pizzicato", 1, PIZZICATO)
    bass, drums = p.track("bass", 2, ACOUSTIC_BASS), p.track("percussion", 9)
    a = [("C", "E5/1 G5/1 C6/1.5 B5/.5"), ("Am", "A5/1 E5/1 C5/2"),
         ("F", "F5/.5 G5/.5 A5/1 C6/1 A5/1"), ("G", "G5/1.5 F5/.5 E5/1 D5/1"),
         ("C", "E5/1 G5/1 C6/1.5 D6/.5"), ("Am", "E6/1 C6/1 A5/2"),
         ("Dm G", "F5/1 A5/1 G5/1 B5/1"), ("C", "C6/3 r/1")]
    b = [("F", "A5/.5 A5/.5 C6/1 A5/.5 G5/.5 F5/1"), ("G", "G5/.5 G5/.5 B5/1 G5/.5 F5/.5 D5/1"),
         ("Em", "E5/1 G5/1 B5/1 G5/1"), ("Am", "A5/1.5 G5/.5 E5/2"),
         ("F", "F5/1 A5/1 C6/1 F6/1"), ("G", "E6/.5 D6/.5 C6/.5 B5/.5 D6/2"),
         ("Dm", "C6/1 A5/1 F5/1 A5/1"), ("G", "G5/2 B5/1 D6/1")]
    end = [("G", "D6/1 B5/1 G5/1 B5/1"), ("C", "C6/3 r/1")]
    t = 0.0
    for chords, tune in a + b + a + end:
        play_melody(p, lead, t, tune, 92)
        bass_line(p, bass, t, chords, 78, [(0, 0, 1), (2, 1, 1)] if " " not in chords else [(0, 0, 1)])
        pizz_chords(p, strings, t, chords, 58, [1, 3] if " " not in chords else [1])
        percussion(p, drums, t, [(0, KICK, 0), (2, KICK, -8), (1, LOW_WOODBLOCK, -6), (3, LOW_WOODBLOCK, -6)]
                   + [(k * 0.5, SHAKER, -14 + (4 if k % 2 == 0 else 0)) for k in range(8)], 62)
        t += 4
    # Last bar: one held chord instead of the beat.
    for i, pitch in enumerate((48, 60, 64, 67)):
        strings.add(t, 2.5, pitch, p.vel(60))
    lead.add(t, 2.5, note("C6"), p.vel(84))
    bass.add(t, 2.5, 36, p.vel(76))
    p.save(out / "music-town.mid")


def meadow(out):
    """Wood and farm scenes: a flute over rippling marimba, 4/4."""
    p = Piece("music-meadow", 104, 4, seed=2)
    lead, ripple = p.track("flute", 0, FLUTE), p.track("marimba", 1, MARIMBA)
    bass, drums = p.track("pizzicato bass", 2, PIZZICATO), p.track("percussion", 9)
    a = [("G", "D5/1 G5/1 B5/1.5 A5/.5"), ("Em", "G5/1 E5/1 B4/2"),
         ("C", "C5/.5 D5/.5 E5/1 G5/1 E5/1"), ("D", "D5/1.5 E5/.5 F#5/1 A5/1"),
         ("G", "B5/1 A5/1 G5/1.5 B5/.5"), ("Em", "A5/1 G5/1 E5/2"),
         ("Am D", "C5/1 E5/1 D5/1 F#5/1"), ("G", "G5/3 r/1")]
    b = [("C", "E5/.5 F#5/.5 G5/1 E5/1 C5/1"), ("D", "F#5/.5 G5/.5 A5/1 F#5/1 D5/1"),
         ("Bm", "D5/1 F#5/1 B5/1 F#5/1"), ("Em", "G5/1.5 F#5/.5 E5/2"),
         ("C", "E5/1 G5/1 C6/1 G5/1"), ("D", "A5/1 F#5/1 D5/1 A5/1"),
         ("Am", "C6/1 B5/1 A5/1 E5/1"), ("D", "D5/2 F#5/1 A5/1")]
    end = [("C D", "E5/1 C5/1 F#5/1 A5/1")]
    t = 0.0
    for chords, tune in a + b + a + end:
        play_melody(p, lead, t, tune, 86)
        broken_chords(p, ripple, t, chords, 56)
        bass_line(p, bass, t, chords, 80, [(0, 0, 1), (1.5, 1, .5), (2, 2, 1), (3, 1, 1)])
        percussion(p, drums, t, [(0, TRIANGLE, -10)] + [(k * 0.5, SHAKER, -16 + (5 if k % 2 == 0 else 0))
                                                         for k in range(8)], 60)
        t += 4
    for pitch in (43, 55, 59, 62, 67):
        ripple.add(t, 3, pitch + 12, p.vel(62))
    lead.add(t, 3, note("G5"), p.vel(80))
    bass.add(t, 2, 31, p.vel(80))
    p.save(out / "music-meadow.mid")


def toy_box(out):
    """The scene chooser and free painting: a gentle glockenspiel waltz, 3/4."""
    p = Piece("music-toybox", 132, 3, seed=3)
    lead, strings = p.track("glockenspiel", 0, GLOCKENSPIEL), p.track("pizzicato", 1, PIZZICATO)
    bass, counter = p.track("bass", 2, ACOUSTIC_BASS), p.track("flute", 3, FLUTE)
    drums = p.track("percussion", 9)
    a = [("F", "A5/1 C6/1 A5/1"), ("F", "F5/2 A5/1"), ("C", "G5/1 E5/1 C5/1"), ("C", "G5/3"),
         ("Gm", "D6/1 Bb5/1 G5/1"), ("C", "E5/1 G5/1 C6/1"), ("F", "A5/1 G5/1 F5/1"), ("F", "F5/3")]
    b = [("Bb", "D6/1 F6/1 D6/1"), ("Bb", "Bb5/2 D6/1"), ("F", "C6/1 A5/1 F5/1"), ("F", "A5/3"),
         ("Gm", "Bb5/1 A5/1 G5/1"), ("C", "E5/1 F5/1 G5/1"), ("F", "A5/1 C6/1 A5/1"), ("F", "F5/3")]
    # The flute holds long notes under the second half only.
    b_counter = ["F4/3", "D4/3", "A4/3", "C5/3", "D5/3", "C5/1.5 Bb4/1.5", "A4/3", "C5/3"]
    end = [("C", "E5/1 G5/1 Bb5/1")]
    t = 0.0
    sections = [(bar, None) for bar in a] + list(zip(b, b_counter)) + [(bar, None) for bar in a + end]
    for (chords, tune), long_note in sections:
        play_melody(p, lead, t, tune, 84)
        if long_note:
            play_melody(p, counter, t, long_note, 52)
        bass_line(p, bass, t, chords, 74, [(0, 0, 1)])
        pizz_chords(p, strings, t, chords, 54, [1, 2])
        percussion(p, drums, t, [(0, TRIANGLE, -14)] if round(t / 3) % 2 == 0 else [], 56)
        t += 3
    for pitch in (53, 60, 65, 69):
        strings.add(t, 3, pitch, p.vel(58))
    lead.add(t, 3, note("F6"), p.vel(80))
    bass.add(t, 3, 29 + 12, p.vel(74))
    p.save(out / "music-toybox.mid")


def ocean(out):
    """The seaside and the sea floor: a vibraphone tune rocking over harp waves, 3/4."""
    p = Piece("music-ocean", 100, 3, seed=6)
    lead, harp = p.track("vibraphone", 0, VIBRAPHONE), p.track("harp", 1, HARP)
    bass, drums = p.track("pizzicato bass", 2, PIZZICATO), p.track("percussion", 9)
    a = [("D", "F#5/1.5 E5/.5 D5/1"), ("D", "A5/2 F#5/1"), ("G", "B5/1.5 A5/.5 G5/1"), ("A", "E5/3"),
         ("Bm", "D5/1.5 F#5/.5 B5/1"), ("G", "B5/1 A5/1 G5/1"), ("Em A", "G5/1.5 E5/1.5"), ("D", "D5/3")]
    b = [("G", "D6/1.5 B5/.5 G5/1"), ("A", "C#6/1.5 A5/.5 E5/1"), ("F#m", "A5/1 F#5/1 C#5/1"),
         ("Bm", "D5/1.5 F#5/.5 B5/1"), ("G", "B5/1 D6/1 B5/1"), ("A", "A5/1 C#6/1 E6/1"),
         ("G A", "D6/1.5 C#6/1.5"), ("D", "D6/3")]
    check_bars(p, a + b)
    t = 0.0
    for chords, tune in a + b + a:
        play_melody(p, lead, t, tune, 84)
        broken_chords(p, harp, t, chords, 52)
        bass_line(p, bass, t, chords, 76, [(0, 0, 1), (2, 1, 1)] if " " not in chords else [(0, 0, 1)])
        percussion(p, drums, t, ([(0, TRIANGLE, -12)] if round(t / 3) % 2 == 0 else [])
                   + [(k, SHAKER, -16 + (4 if k == 0 else 0)) for k in range(3)], 56)
        t += 3
    for pitch in (50, 57, 62, 66):
        harp.add(t, 3, pitch + 12, p.vel(58))
    lead.add(t, 3, note("D5"), p.vel(78))
    bass.add(t, 2, 38, p.vel(74))
    p.save(out / "music-ocean.mid")


def stars(out):
    """Space: a slow celesta tune over held strings and a harp, 4/4."""
    p = Piece("music-stars", 84, 4, seed=7)
    lead, pad = p.track("celesta", 0, CELESTA), p.track("strings", 1, STRINGS)
    harp, bass = p.track("harp", 2, HARP), p.track("bass", 3, ACOUSTIC_BASS)
    drums = p.track("percussion", 9)
    a = [("F", "A5/1.5 C6/.5 A5/2"), ("C", "G5/1.5 E5/.5 C5/2"), ("Dm", "D5/1 F5/1 A5/2"),
         ("Bb", "Bb5/1.5 A5/.5 F5/2"), ("F", "A5/1 C6/1 F6/2"), ("C", "E6/1 D6/1 C6/2"),
         ("Bb C", "D6/1 Bb5/1 C6/1 G5/1"), ("F", "F5/4")]
    b = [("Dm", "F5/1 A5/1 D6/2"), ("Am", "E6/1.5 C6/.5 A5/2"), ("Bb", "D6/1 C6/1 Bb5/2"),
         ("F", "A5/1.5 G5/.5 F5/2"), ("Gm", "G5/1 Bb5/1 D6/2"), ("C", "C6/1.5 Bb5/.5 G5/2"),
         ("Bb C", "F5/1 D5/1 E5/1 G5/1"), ("F", "F5/4")]
    check_bars(p, a + b)
    t = 0.0
    for chords, tune in a + b + a:
        play_melody(p, lead, t, tune, 80)
        held_chords(p, pad, t, chords, 40)
        broken_chords(p, harp, t, chords, 44)
        bass_line(p, bass, t, chords, 66, [(0, 0, 2)] if " " not in chords else [(0, 0, 1)])
        percussion(p, drums, t, [(0, TRIANGLE, -10)] if round(t / 4) % 2 == 0 else [], 50)
        t += 4
    for pitch in (53, 60, 65, 69):
        pad.add(t, 4, pitch, p.vel(44))
    lead.add(t, 4, note("F6"), p.vel(74))
    bass.add(t, 3, 29 + 12, p.vel(66))
    p.save(out / "music-stars.mid")


def party(out):
    """The birthday party: a bouncing marimba tune, the glockenspiel joining in the middle,
    pizzicato after-beats and hand claps, 4/4."""
    p = Piece("music-party", 138, 4, seed=8)
    lead, bells = p.track("marimba", 0, MARIMBA), p.track("glockenspiel", 1, GLOCKENSPIEL)
    strings, bass = p.track("pizzicato", 2, PIZZICATO), p.track("bass", 3, ACOUSTIC_BASS)
    drums = p.track("percussion", 9)
    a = [("G", "D5/.5 G5/.5 B5/.5 G5/.5 D6/1 B5/1"), ("G", "C6/.5 B5/.5 A5/.5 G5/.5 A5/1 B5/1"),
         ("C", "C6/.5 E6/.5 C6/.5 G5/.5 E5/1 G5/1"), ("D", "F#5/.5 A5/.5 D6/.5 A5/.5 F#5/1 A5/1"),
         ("G", "B5/.5 D6/.5 G6/.5 D6/.5 B5/1 G5/1"), ("Em", "E5/.5 G5/.5 B5/.5 G5/.5 E6/2"),
         ("Am D", "C6/.5 B5/.5 A5/1 D6/.5 C6/.5 A5/1"), ("G", "G5/1 B5/1 G5/1 r/1")]
    b = [("C", "E6/1 E6/.5 D6/.5 C6/1 G5/1"), ("G", "D6/1 D6/.5 C6/.5 B5/1 G5/1"),
         ("D", "A5/.5 B5/.5 C6/.5 D6/.5 F#5/1 A5/1"), ("G", "G5/.5 A5/.5 B5/.5 C6/.5 D6/2"),
         ("C", "E6/.5 D6/.5 C6/.5 B5/.5 C6/1 E6/1"), ("G", "D6/.5 C6/.5 B5/.5 A5/.5 B5/1 G5/1"),
         ("Am D", "A5/1 C6/1 B5/1 A5/1"), ("D", "F#5/1 A5/1 D6/2")]
    check_bars(p, a + b)
    t = 0.0
    for section, bars in (("a", a), ("b", b), ("a", a)):
        for chords, tune in bars:
            play_melody(p, lead, t, tune, 90)
            if section == "b":
                play_melody(p, bells, t, tune, 62)
            bass_line(p, bass, t, chords, 78, [(0, 0, 1), (2, 1, 1)] if " " not in chords else [(0, 0, 1)])
            pizz_chords(p, strings, t, chords, 56, [1, 3] if " " not in chords else [1])
            percussion(p, drums, t, [(0, KICK, 0), (2, KICK, -8), (1, CLAP, -10), (3, CLAP, -10)]
                       + [(k * 0.5, SHAKER, -16 + (4 if k % 2 == 0 else 0)) for k in range(8)], 60)
            t += 4
    for pitch in (43, 55, 59, 62):
        strings.add(t, 2.5, pitch + 12 if pitch < 50 else pitch, p.vel(60))
    lead.add(t, 2.5, note("G5"), p.vel(84))
    bells.add(t, 2.5, note("G6"), p.vel(70))
    bass.add(t, 2.5, 31, p.vel(76))
    p.save(out / "music-party.mid")


def success(out):
    """The jingle of a finished scene: a rising glockenspiel and marimba arpeggio."""
    p = Piece("success", 150, 4, seed=4)
    bells, wood = p.track("glockenspiel", 0, GLOCKENSPIEL), p.track("marimba", 1, MARIMBA)
    t = 0.0
    for pitch in ("C5", "E5", "G5", "C6"):
        bells.add(t, 0.5, note(pitch), p.vel(92))
        wood.add(t, 0.5, note(pitch) - 12, p.vel(80))
        t += 0.5
    for pitch in ("C6", "E6", "G6"):
        bells.add(t, 2, note(pitch), p.vel(96))
    wood.add(t, 2, note("C5"), p.vel(84))
    p.save(out / "success.mid")


def click(out):
    """The button click: one dry tap of a high wood block."""
    p = Piece("click", 120, 4, seed=5)
    p.track("percussion", 9).add(0, 0.25, HIGH_WOODBLOCK, 90)
    p.save(out / "click.mid")


if __name__ == "__main__":
    target = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    target.mkdir(parents=True, exist_ok=True)
    for make in (sunny_town, meadow, toy_box, ocean, stars, party, success, click):
        make(target)
