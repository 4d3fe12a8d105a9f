"""Charts for Easy, Normal and Hard drawn from a song's lead line.

A chart is a MIDI file whose first track holds one note per chart entry; the key names the lane
(52, 49, 50, 51 and 59 for lanes 0 to 4), and simultaneous notes form chords.

The three difficulties are a ladder over the lead's notes ranked by where they fall in the bar
(tiers): each difficulty keeps the notes up to its tier, so every chart is the one below it with
notes added, never a different line.
"""

import itertools
import math

import midi
from compose import BAR, PPQ

DIFFICULTIES = ["easy", "normal", "hard"]
LANE_KEYS = [52, 49, 50, 51, 59]
MIN_SAME_LANE_GAP = 0.2  # seconds between two notes on one lane, so both can be tapped

# Each step up a song's ladder gives at least a quarter more entries than the one below, so that
# dropping a difficulty is real relief, and at most two and a half times as many, so that
# climbing one is no wall.
MIN_STEP, MAX_STEP = 1.25, 2.5
# The notes a second each difficulty aims at in a song of 120 beats a minute. Faster songs aim
# higher by the square root of their tempo's ratio: they read busier, not in proportion.
TARGET_RATES = {"easy": 0.8, "normal": 1.5, "hard": 2.5}
TIERS = 5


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


def _tier(song, note, threshold):
    """A lead note's tier, charted by every difficulty whose top tier is at least this: 0 the bar's
    first note and every held note (so each difficulty holds where the lead holds), 1 the half
    bar, 2 the other beats, 3 the notes between beats that run into the next bar, 4 the rest."""
    within = note.tick % BAR
    if within == 0 or song.seconds(note.length) >= threshold:
        return 0
    if within == 2 * PPQ:
        return 1
    if within % PPQ == 0:
        return 2
    return 3 if within > 2 * PPQ else 4


def tier_rates(song):
    """Notes a second of the chart that keeps tiers 0 to t, for every t."""
    threshold = long_threshold(song)
    tiers = [_tier(song, n, threshold) for n in song.lead]
    seconds = song.seconds(song.length_ticks())
    return [sum(1 for t in tiers if t <= top) / seconds for top in range(TIERS)]


def ladder(song):
    """The highest tier each difficulty keeps: of the rising choices whose every step stays within
    MIN_STEP and MAX_STEP, the one whose rates lie nearest the targets (by ratio, so that 0.5 for
    1.0 is as far off as 2.0)."""
    rates = tier_rates(song)
    scale = math.sqrt(song.tempo / 120.0)
    targets = [TARGET_RATES[d] * scale for d in DIFFICULTIES]
    best = None
    for tops in itertools.combinations(range(TIERS), len(DIFFICULTIES)):
        chosen = [rates[t] for t in tops]
        steps = [b / a for a, b in zip(chosen, chosen[1:])] if chosen[0] > 0 else [0]
        if not all(MIN_STEP <= step <= MAX_STEP for step in steps):
            continue
        cost = sum(math.log(r / target) ** 2 for r, target in zip(chosen, targets))
        if best is None or cost < best[0]:
            best = (cost, tops)
    if best is None:
        raise ValueError(f"{song.d['title']}: no ladder of difficulties with steps of {MIN_STEP} "
                         f"to {MAX_STEP}; notes a second by tier: "
                         + " ".join(f"{r:.2f}" for r in rates))
    return dict(zip(DIFFICULTIES, best[1]))


def build(song, difficulty):
    """Chart notes of one difficulty: 'easy', 'normal' or 'hard'."""
    threshold = long_threshold(song)
    top = ladder(song)[difficulty]
    notes = []
    for note, lane in zip(song.lead, _contour_lanes(song)):
        if _tier(song, note, threshold) > top:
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
