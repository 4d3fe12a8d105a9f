"""Standard MIDI File writing: tracks of timed events, written as format 1 with running ticks."""

import struct

PPQ = 480


def _vlq(value):
    """A variable-length quantity: seven bits a byte, high bit set on all but the last."""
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

    def encode(self, end_tick=None):
        events = sorted(self.events, key=lambda e: (e[0], e[1]))
        body = bytearray()
        now = 0
        for tick, _, data in events:
            body += _vlq(tick - now) + data
            now = tick
        last = max(now, end_tick or 0)
        body += _vlq(last - now) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write(path, tracks, end_tick=None):
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    for track in tracks:
        data += track.encode(end_tick)
    with open(path, "wb") as f:
        f.write(data)
