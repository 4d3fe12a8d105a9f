"""Turns a song definition into an arrangement: drums, bass, rhythm part and lead guitar.

Everything is drawn from the definition's seed, so a definition always gives the same song.
Times are in ticks (midi.PPQ per beat, four beats a bar).
"""

import random

from midi import PPQ

BAR = 4 * PPQ
NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
              "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}
NUMERALS = ["i", "ii", "iii", "iv", "v", "vi", "vii"]

# Per style: instruments (General MIDI programs), feel and how busy each part is. The lead is
# always the distortion guitar: its attack is sharp at every pitch, so the chart's times are the
# times a player hears.
STYLES = {
    "rock":     dict(lead=30, rhythm=30, bass=34, swing=False, lead_grid=2, drums="rock", bass_kind="eighths", rhythm_kind="power8"),
    "punk":     dict(lead=30, rhythm=30, bass=34, swing=False, lead_grid=2, drums="punk", bass_kind="eighths", rhythm_kind="power8"),
    "metal":    dict(lead=30, rhythm=30, bass=34, swing=False, lead_grid=2, drums="metal", bass_kind="gallop", rhythm_kind="gallop"),
    "blues":    dict(lead=30, rhythm=29, bass=33, swing=True, lead_grid=2, drums="shuffle", bass_kind="walk", rhythm_kind="boogie"),
    "ballad":   dict(lead=30, rhythm=4, bass=33, swing=False, lead_grid=2, drums="ballad", bass_kind="roots", rhythm_kind="pad"),
    "funk":     dict(lead=30, rhythm=28, bass=36, swing=False, lead_grid=4, drums="funk", bass_kind="funk", rhythm_kind="scratch"),
    "pop-rock": dict(lead=30, rhythm=25, bass=33, swing=False, lead_grid=2, drums="pop", bass_kind="eighths", rhythm_kind="strum"),
}

LEAD_CH, RHYTHM_CH, BASS_CH, DRUM_CH = 0, 1, 2, 9
KICK, SNARE, HAT, OPEN_HAT, CRASH, RIDE, TOM_HI, TOM_MID, TOM_LO = 36, 38, 42, 46, 49, 51, 50, 47, 45


class Chord:
    def __init__(self, root_pc, minor, seventh):
        self.root = root_pc
        self.minor = minor
        self.seventh = seventh

    def tones(self):
        """Pitch classes of the chord."""
        third = 3 if self.minor else 4
        tones = [self.root, (self.root + third) % 12, (self.root + 7) % 12]
        if self.seventh:
            tones.append((self.root + 10) % 12)
        return tones


def parse_chord(numeral, key_pc, mode):
    seventh = numeral.endswith("7")
    core = numeral.rstrip("7")
    degree = NUMERALS.index(core.lower())
    scale = SCALES[mode]
    return Chord((key_pc + scale[degree]) % 12, core.islower(), seventh)


class Note:
    __slots__ = ("tick", "length", "key", "velocity")

    def __init__(self, tick, length, key, velocity):
        self.tick, self.length, self.key, self.velocity = tick, length, key, velocity


class Song:
    """The composed song: notes per part, the bar plan and the lead's phrase ends."""

    def __init__(self, definition):
        self.d = definition
        self.style = STYLES[definition["style"]]
        self.tempo = float(definition["tempo"])
        self.key_pc = NOTE_NAMES[definition["key"]]
        self.mode = definition["mode"]
        self.rng = random.Random(definition["seed"])
        self.bars = []  # (section name, index within section, Chord, first bar of a section?)
        for part in definition["structure"]:
            name, count = part.split(":")
            progression = [parse_chord(n, self.key_pc, self.mode)
                           for n in definition["progressions"][name]]
            for i in range(int(count)):
                self.bars.append((name, i, progression[i % len(progression)], i == 0))
        self.lead, self.rhythm, self.bass, self.drums = [], [], [], []
        self.motifs = {}
        self.compose()

    # ---- timing helpers ----
    def swing(self, tick):
        """Shuffle feel: the second eighth of each beat moves to the last triplet."""
        if not self.style["swing"]:
            return tick
        beat, within = divmod(tick, PPQ)
        if within == PPQ // 2:
            return beat * PPQ + 2 * PPQ // 3
        return tick

    def seconds(self, tick):
        return tick * 60.0 / (self.tempo * PPQ)

    def length_ticks(self):
        return len(self.bars) * BAR

    # ---- the parts ----
    def compose(self):
        for index, (name, i, chord, first) in enumerate(self.bars):
            start = index * BAR
            last_of_section = index + 1 == len(self.bars) or self.bars[index + 1][3]
            self.drum_bar(start, name, first, last_of_section)
            self.bass_bar(start, chord, name)
            self.rhythm_bar(start, chord, name)
        self.compose_lead()
        self.final_chord()

    def hit(self, part, tick, length, key, velocity):
        jitter = self.rng.randint(-6, 6)
        part.append(Note(self.swing(tick), length, key, velocity + jitter))

    def drum_bar(self, start, name, first, fill):
        kind = self.style["drums"]
        if first and name != "intro":
            self.hit(self.drums, start, 60, CRASH, 105)
        eighth = PPQ // 2
        sixteenth = PPQ // 4
        quiet = name in ("intro", "outro") and kind == "ballad"
        for step in range(8):
            t = start + step * eighth
            beat = step // 2
            on_beat = step % 2 == 0
            if kind in ("rock", "pop"):
                if step in (0, 4) or (kind == "rock" and step == 5): self.hit(self.drums, t, 60, KICK, 100)
                if step in (2, 6): self.hit(self.drums, t, 60, SNARE, 100)
                self.hit(self.drums, t, 40, OPEN_HAT if (kind == "pop" and not on_beat) else HAT, 70 if on_beat else 55)
            elif kind == "punk":
                self.hit(self.drums, t, 40, KICK if on_beat else SNARE, 100 if on_beat else 95)
                self.hit(self.drums, t, 40, HAT, 75)
            elif kind == "metal":
                for s in range(2):
                    self.hit(self.drums, t + s * sixteenth, 30, KICK, 95)
                if step in (2, 6): self.hit(self.drums, t, 60, SNARE, 110)
                if on_beat: self.hit(self.drums, t, 40, RIDE if name == "chorus" else HAT, 80)
            elif kind == "shuffle":
                if step in (0, 4): self.hit(self.drums, t, 60, KICK, 95)
                if step in (2, 6): self.hit(self.drums, t, 60, SNARE, 95)
                self.hit(self.drums, t, 40, RIDE, 75 if on_beat else 60)
            elif kind == "ballad":
                if step == 0: self.hit(self.drums, t, 60, KICK, 80)
                if step == 4 and not quiet: self.hit(self.drums, t, 60, SNARE, 75)
                if on_beat: self.hit(self.drums, t, 40, HAT, 50)
            elif kind == "funk":
                if step in (0, 3, 5): self.hit(self.drums, t, 60, KICK, 100)
                if step in (2, 6): self.hit(self.drums, t, 60, SNARE, 105)
                for s in range(2):
                    self.hit(self.drums, t + s * sixteenth, 30, HAT, 70 if s == 0 else 45)
            if fill and beat == 3 and kind != "ballad":
                toms = [TOM_HI, TOM_MID, TOM_LO, TOM_LO]
                for s in range(2):
                    self.hit(self.drums, t + s * sixteenth, 40, toms[(step - 6) * 2 + s], 95)

    def bass_bar(self, start, chord, name):
        kind = self.style["bass_kind"]
        root = 36 + (chord.root - 36) % 12  # C2..B2
        fifth = root + 7
        if name == "intro" and kind != "walk":
            self.hit(self.bass, start, BAR - 60, root, 90)
            return
        if kind == "eighths":
            for step in range(8):
                key = root + 12 if (name == "chorus" and step in (3, 7)) else root
                self.hit(self.bass, start + step * PPQ // 2, PPQ // 2 - 40, key, 95)
        elif kind == "gallop":
            for beat in range(4):
                t = start + beat * PPQ
                self.hit(self.bass, t, PPQ // 2 - 20, root, 100)
                self.hit(self.bass, t + PPQ // 2, PPQ // 4 - 10, root, 90)
                self.hit(self.bass, t + 3 * PPQ // 4, PPQ // 4 - 10, root, 90)
        elif kind == "walk":
            third = root + (3 if chord.minor else 4)
            for beat, key in enumerate([root, third, fifth, root + 9]):
                self.hit(self.bass, start + beat * PPQ, PPQ - 40, key, 95)
        elif kind == "roots":
            self.hit(self.bass, start, 2 * PPQ - 40, root, 85)
            self.hit(self.bass, start + 2 * PPQ, 2 * PPQ - 40, fifth if name != "chorus" else root, 80)
        elif kind == "funk":
            pattern = [(0, root), (3, root + 12), (6, root), (8, fifth), (11, root + 12), (14, root)]
            for sixteenth, key in pattern:
                self.hit(self.bass, start + sixteenth * PPQ // 4, PPQ // 4 - 10, key, 100)

    def rhythm_bar(self, start, chord, name):
        kind = self.style["rhythm_kind"]
        root = 40 + (chord.root - 40) % 12  # E2..D#3
        power = [root, root + 7, root + 12]
        full = sorted({52 + (pc - 52) % 12 for pc in chord.tones()})
        if kind in ("power8", "gallop"):
            steps = range(8) if name != "intro" else range(0, 8, 2)
            for step in steps:
                for key in power:
                    self.hit(self.rhythm, start + step * PPQ // 2, PPQ // 2 - 60, key, 80)
        elif kind == "boogie":
            for step in range(8):
                sixth = root + (9 if step % 4 >= 2 else 7)
                for key in (root, sixth):
                    self.hit(self.rhythm, start + step * PPQ // 2, PPQ // 2 - 40, key, 78)
        elif kind == "pad":
            for key in full:
                self.hit(self.rhythm, start, BAR - 30, key, 62)
            for i, key in enumerate(full * 2):
                self.hit(self.rhythm, start + i * PPQ // 2, PPQ // 2, key + 12, 50)
        elif kind == "scratch":
            for sixteenth in (0, 2, 4, 6, 7, 10, 12, 14):
                for key in full:
                    self.hit(self.rhythm, start + sixteenth * PPQ // 4, PPQ // 8, key, 72)
        elif kind == "strum":
            for beat, length in ((0, PPQ), (1, PPQ // 2), (1.5, PPQ // 2), (2.5, PPQ // 2), (3, PPQ)):
                for i, key in enumerate(full + [full[0] + 12]):
                    self.hit(self.rhythm, start + int(beat * PPQ) + i * 12, length - 40, key, 70)

    # ---- the lead ----
    def scale_keys(self, low, high):
        scale = SCALES[self.mode]
        if self.d["style"] == "blues":
            scale = [0, 3, 5, 7, 10]  # the minor pentatonic of blues lines
        return [k for k in range(low, high + 1) if (k - self.key_pc) % 12 in scale]

    def rhythm_motif(self, name):
        """A bar's onsets (in grid steps) and lengths, for this kind of section."""
        grid = self.style["lead_grid"]
        if self.tempo >= 150 and grid > 1:
            grid = 2
        steps = 4 * grid
        r = self.rng
        if name == "chorus":
            options = [[(0, 2), (2, 1), (3, 1)], [(0, 1), (1, 1), (2, 2)], [(0, 1), (1, 1), (2, 1), (3, 1)],
                       [(0, 2), (2, 1), (3, 1)]]
            split = 0.55
        elif name == "bridge":
            options = [[(0, 1), (1, 1), (2, 1), (3, 1)], [(0, 2), (2, 1), (3, 1)], [(0, 1), (1, 1), (2, 1), (3, 1)]]
            split = 0.8
        else:
            options = [[(0, 1), (1, 1), (2, 1), (3, 1)], [(0, 1), (1, 1), (2, 2)], [(0, 2), (2, 1), (3, 1)],
                       [(0, 1), (1, 1), (2, 1), (3, 1)]]
            split = 0.8
        beats = r.choice(options)
        onsets = []
        for beat, length in beats:
            if grid > 1 and length == 1 and r.random() < split:
                # Split the beat: two notes in it (eighths, or sixteenths on a finer grid).
                half = grid // 2
                onsets.append((beat * grid, half))
                onsets.append((beat * grid + half, grid - half))
            else:
                onsets.append((beat * grid, length * grid))
        return grid, onsets

    def compose_lead(self):
        low = 52 + (self.key_pc - 52) % 12      # the song's tonic from E3 up
        ranges = {"verse": (low, low + 12), "chorus": (low + 7, low + 19), "bridge": (low + 3, low + 15)}
        previous = low + 7
        for section in ("verse", "chorus", "bridge"):
            self.motifs[section] = [self.rhythm_motif(section) for _ in range(2)]
        for index, (name, i, chord, first) in enumerate(self.bars):
            if name not in ranges:
                continue
            start = index * BAR
            lo, hi = ranges[name]
            keys = self.scale_keys(lo, hi)
            phrase_bar = i % 4
            if phrase_bar == 3:
                # Phrase end: a held chord tone, long enough to be a long note, then a pickup of two
                # eighths leading into the next phrase.
                target = self.nearest([k for k in keys if k % 12 in chord.tones()], previous)
                self.lead.append(Note(start, 2 * PPQ + PPQ // 4, target, 112))
                previous = target
                if index + 1 < len(self.bars) and self.bars[index + 1][0] in ranges:
                    gap = int(0.05 * self.tempo * PPQ / 60)
                    for step in (3 * PPQ, 3 * PPQ + PPQ // 2):
                        pos = self.nearest_index(keys, previous) + self.rng.choice([-1, 1, 2])
                        previous = keys[max(0, min(len(keys) - 1, pos))]
                        slot = self.swing(start + step + PPQ // 2) - self.swing(start + step)
                        self.lead.append(Note(self.swing(start + step), slot - gap, previous,
                                              108 + self.rng.randint(-6, 6)))
                continue
            grid, onsets = self.motifs[name][phrase_bar % 2]
            step_ticks = PPQ // grid
            for n, (step, length) in enumerate(onsets):
                tick = start + step * step_ticks
                strong = step % (2 * grid) == 0
                if strong:
                    key = self.nearest([k for k in keys if k % 12 in chord.tones()], previous)
                else:
                    move = self.rng.choice([-2, -1, -1, 1, 1, 2])
                    pos = self.nearest_index(keys, previous) + move
                    key = keys[max(0, min(len(keys) - 1, pos))]
                previous = key
                ticks = length * step_ticks
                # Articulated: a short silence (about 50 ms) before the next note keeps each attack
                # clear, as a player's picking hand would.
                gap = max(ticks // 6, int(0.05 * self.tempo * PPQ / 60))
                # Measured between the swung positions, so that a shuffle's notes never overlap.
                slot = self.swing(tick + ticks) - self.swing(tick)
                self.lead.append(Note(self.swing(tick), max(PPQ // 8, slot - gap), key,
                                      112 + self.rng.randint(-6, 6)))

    @staticmethod
    def nearest(candidates, previous):
        return min(candidates, key=lambda k: (abs(k - previous), k))

    @staticmethod
    def nearest_index(keys, previous):
        return min(range(len(keys)), key=lambda i: abs(keys[i] - previous))

    def final_chord(self):
        end = self.length_ticks()
        chord = self.bars[-1][2]
        root = 40 + (chord.root - 40) % 12
        for key in (root, root + 7, root + 12):
            self.rhythm.append(Note(end, BAR, key, 85))
        self.bass.append(Note(end, BAR, 36 + (chord.root - 36) % 12, 90))
        self.drums.append(Note(end, 60, CRASH, 110))
        self.drums.append(Note(end, 60, KICK, 100))

    def end_tick(self):
        """Where the audio ends: the final chord and its ring."""
        return self.length_ticks() + 2 * BAR
