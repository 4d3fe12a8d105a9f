"""Charts for Easy, Normal and Hard drawn from a song's lead line.

A chart is a MIDI file whose first track holds one note per chart entry; the key names the lane
(52, 49, 50, 51 and 59 for lanes 0 to 4), and simultaneous notes form chords.
"""

import midi
from compose import BAR, PPQ

LANE_KEYS = [52, 49, 50, 51, 59]
MIN_SAME_LANE_GAP = 0.2  # seconds between two notes on one lane, so both can be tapped


class ChartNote:
    __slots__ = ("tick", "length", "lane", "key")

    def __init__(self, tick, length, lane, key):
        self.tick, self.length, self.lane, self.key = tick, length, lane, key


def long_threshold(song):
    """Seconds: a lead note held for a beat and a half or more is a long note."""
    return round(1.5 * 60.0 / song.tempo, 3)


def _lead_sections(song):
    """Per lead note: the name of its section and whether it starts a bar."""
    info = []
    for note in song.lead:
        bar = note.tick // BAR
        name, index, _, _ = song.bars[bar]
        info.append((name, index, note.tick % BAR == 0))
    return info


def _contour_lanes(song):
    """Lanes that follow the melody: higher notes to the right, within each section's range."""
    lanes = []
    for note, (name, _, _) in zip(song.lead, _lead_sections(song)):
        keys = [n.key for n, (s, _, _) in zip(song.lead, _lead_sections(song)) if s == name]
        lo, hi = min(keys), max(keys)
        span = max(1, hi - lo)
        lanes.append(max(0, min(4, round((note.key - lo) / span * 4))))
    return lanes


def _spread_same_lane(song, notes):
    """Moves a note off its lane when that lane was used too recently."""
    last_on_lane = {}
    for i, n in enumerate(notes):
        t = song.seconds(n.tick)
        lane = n.lane
        if t - last_on_lane.get(lane, -10) < MIN_SAME_LANE_GAP:
            prev = notes[i - 1].lane if i else 2
            for candidate in sorted(range(5), key=lambda c: (abs(c - lane), c == prev)):
                if t - last_on_lane.get(candidate, -10) >= MIN_SAME_LANE_GAP:
                    lane = candidate
                    break
        n.lane = lane
        n.key = LANE_KEYS[lane]
        last_on_lane[lane] = t + song.seconds(n.length) if n.length >= 0 else t


def _beat_step(song, target_per_second):
    """The beat spacing (1, 2 or 4 beats) whose note rate is nearest the target."""
    beats_per_second = song.tempo / 60.0
    return min((1, 2, 4), key=lambda g: abs(beats_per_second / g - target_per_second))


def build(song, difficulty):
    """Chart notes of one difficulty: 'easy', 'normal' or 'hard'."""
    threshold = long_threshold(song)
    lanes = _contour_lanes(song)
    sections = _lead_sections(song)
    notes = []
    if difficulty == "hard":
        step = None
    else:
        step = _beat_step(song, 1.2 if difficulty == "easy" else 2.0)
    for note, lane, (name, bar_index, bar_start) in zip(song.lead, lanes, sections):
        if step is not None:
            if note.tick % PPQ != 0 or (note.tick // PPQ) % step != 0:
                continue
        seconds = song.seconds(note.length)
        length = note.length if seconds >= threshold else min(note.length, PPQ // 4)
        notes.append(ChartNote(note.tick, length, lane, LANE_KEYS[lane]))
    _spread_same_lane(song, notes)
    if difficulty != "easy":
        notes = _add_chords(song, notes, sections_by_tick(song), difficulty)
    return notes


def sections_by_tick(song):
    return {n.tick: s for n, s in zip(song.lead, _lead_sections(song))}


def _add_chords(song, notes, sections, difficulty):
    """Two-lane chords on the downbeats of the chorus (Hard), or once per chorus phrase (Normal)."""
    out = []
    busy = {}  # lane -> time it is free again
    for n in notes:
        out.append(n)
        name, bar_index, bar_start = sections.get(n.tick, ("", 0, False))
        wanted = name == "chorus" and bar_start and (difficulty == "hard" or bar_index % 4 == 0)
        t = song.seconds(n.tick)
        if wanted:
            for other in (n.lane + 2, n.lane - 2, n.lane + 1, n.lane - 1):
                if 0 <= other <= 4 and busy.get(other, -10) + MIN_SAME_LANE_GAP <= t and \
                        not _lane_used_soon(song, notes, other, n.tick):
                    out.append(ChartNote(n.tick, n.length, other, LANE_KEYS[other]))
                    busy[other] = t + song.seconds(n.length)
                    break
        busy[n.lane] = t + song.seconds(n.length)
    return out


def _lane_used_soon(song, notes, lane, tick):
    t = song.seconds(tick)
    return any(n.lane == lane and 0 < song.seconds(n.tick) - t < MIN_SAME_LANE_GAP + song.seconds(n.length)
               for n in notes if n.tick > tick)


def write(song, notes, path, sample_rate=48000):
    """The chart file. Its events are placed for the game's output rate: the reader truncates each
    event's delta to whole samples, which over hundreds of events would drift by milliseconds."""
    track = midi.Track("chart")
    track.tempo(0, song.tempo)
    for n in notes:
        track.note(n.tick, n.length, 0, n.key, 100)
    midi.write(path, [track], sample_rate=sample_rate, bpm=song.tempo)
