"""Standard MIDI File writing: tracks of timed events, written as format 1 with running ticks."""

import struct


def _f32(x):
    """The nearest single-precision value, as the game's chart reader computes."""
    return struct.unpack("<f", struct.pack("<f", x))[0]

PPQ = 480


def _vlq(value):
    """A variable-length quantity: seven bits a byte, high bit set on all but the last."""
    if value < 0:
        raise ValueError("negative MIDI delta")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name=""):
        self.events = []  # (tick, order, bytes)
        if name:
            data = name.encode("ascii", "replace")
            self.events.append((0, 0, b"\xff\x03" + _vlq(len(data)) + data))

    def marker(self, tick, text):
        data = text.encode("ascii", "replace")
        self.events.append((tick, 1, b"\xff\x06" + _vlq(len(data)) + data))

    def tempo(self, tick, bpm):
        micros = int(round(60_000_000 / bpm))
        self.events.append((tick, 1, b"\xff\x51\x03" + micros.to_bytes(3, "big")))

    def program(self, tick, channel, program):
        self.events.append((tick, 2, bytes([0xC0 | channel, program])))

    def control(self, tick, channel, controller, value):
        self.events.append((tick, 2, bytes([0xB0 | channel, controller, value])))

    def note(self, tick, length, channel, key, velocity):
        """A note-on at tick and its note-off length ticks later (offs sort before ons)."""
        length = max(1, int(length))
        self.events.append((tick, 4, bytes([0x90 | channel, key, max(1, min(127, velocity))])))
        self.events.append((tick + length, 3, bytes([0x80 | channel, key, 0])))

    def end_tick(self):
        return max((t for t, _, _ in self.events), default=0)

    def encode(self, end_tick=None, sample_rate=None, bpm=None):
        """With a sample rate and the track's one tempo, deltas are nudged by a tick where the
        reader's per-event truncation to whole samples would otherwise pile up, so that every
        event is read within a tick of its exact time."""
        events = sorted(self.events, key=lambda e: (e[0], e[1]))
        body = bytearray()
        now = 0
        written = 0  # the tick the reader has reached
        position = 0  # the reader's sample position
        if sample_rate:
            # The reader's tempo is 60 000 000 / (whole microseconds a beat), all in floats.
            read_bpm = _f32(60000000.0 / _f32(int(round(60_000_000 / bpm))))
            per_tick = _f32(60.0 / _f32(read_bpm * PPQ))
        for tick, _, data in events:
            delta = max(0, tick - written) if sample_rate else tick - now
            if sample_rate and delta > 0:
                exact = tick * 60.0 / (bpm * PPQ) * sample_rate
                best = None
                # The written tick runs ahead of the intended one by as much as the truncation has
                # lost so far (a few ticks over a song); it never goes behind the previous event.
                for d in range(max(0, delta - 2), delta + 32):
                    p = position + int(_f32(_f32(per_tick * d) * sample_rate))
                    if best is None or abs(p - exact) < abs(best[1] - exact):
                        best = (d, p)
                delta, position = best
            body += _vlq(delta) + data
            now = tick
            written += delta
        reached = written if sample_rate else now
        last = max(reached, end_tick or 0)
        body += _vlq(last - reached) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, tracks, end_tick=None, sample_rate=None, bpm=None):
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    for track in tracks:
        data += track.encode(end_tick, sample_rate, bpm)
    with open(path, "wb") as f:
        f.write(data)
