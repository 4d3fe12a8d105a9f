#!/usr/bin/env python3
"""A song in a real window, in real time, its lanes clicked through X by xdotool at the chart's
note times: the result must show hits, and no more of them than there were clicks, since nothing
else plays. Run it on an X display (the test runs it under xvfb-run) with the SDL audio device on
the dummy driver.

usage: window_clicks.py GUITAR_GAME CHART_DUMP [SECONDS]
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET

# Clicks go this much before a note's time: the click reaches the game within a frame or two,
# and a press up to 0.3 s early still hits.
CLICK_LEAD = 0.06
# A mouse is one finger: a note closer than this to the previous click is left alone.
MIN_CLICK_GAP = 0.15
CLOCK_LINE = re.compile(r"guitar-game: song clock ([0-9.]+) s(?:; lane buttons at((?: -?\d+,-?\d+)+))?")


class SongClock:
    """The game's song clock against this side's monotonic clock, from the lines it writes: the
    clock follows the audio device, whose pace may differ from the wall clock's (the dummy
    driver's does), so the pace is measured as the lines come."""

    def __init__(self):
        self.lock = threading.Lock()
        self.first = self.last = None
        self.lanes = None

    def seen(self, song_time, lanes):
        with self.lock:
            point = (time.monotonic(), song_time)
            self.first = self.first or point
            self.last = point
            self.lanes = self.lanes or lanes

    def wall_time_of(self, song_time):
        with self.lock:
            (w0, s0), (w1, s1) = self.first, self.last
        pace = (s1 - s0) / (w1 - w0) if w1 - w0 > 0.5 else 1.0
        return w1 + (song_time - s1) / pace


def first_level(game, data, difficulty="Normal"):
    """The first level of a difficulty in a fresh record, with its song's chart settings."""
    record = subprocess.run([game, "--data-dir", data, "progress", "show"], capture_output=True,
                            text=True, check=True).stdout
    root = ET.fromstring(record.split("?>", 1)[-1])
    for d in root.iter("Difficulty"):
        if d.get("name") != difficulty:
            continue
        level = next(d.iter("Level"))
        song_id = level.findtext("SongId")
        song = next(s for s in root.iter("Song") if s.get("id") == song_id)
        return {"id": level.get("id"), "midi": song.findtext("MidiFileName"),
                "threshold": song.findtext("NoteLongThreshold"),
                "falling": d.get("fallingTimeDots")}
    raise SystemExit("no %s level in the record" % difficulty)


def note_times(chart_dump, midi_file, level):
    """Each chart entry's time and one of its lanes."""
    out = subprocess.run([chart_dump, "--threshold", level["threshold"], "--falling", level["falling"],
                          midi_file], capture_output=True, text=True, check=True).stdout
    notes = []
    for line in out.splitlines():
        entry = json.loads(line)
        lane = entry["parts"][0]["lane"] if "parts" in entry else entry["lane"]
        notes.append((float(entry["end"]), int(lane)))
    return notes


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    game, chart_dump = sys.argv[1], sys.argv[2]
    seconds = sys.argv[3] if len(sys.argv) > 3 else "30"
    assets = os.path.join(os.path.dirname(os.path.abspath(game)), "..", "assets")
    with tempfile.TemporaryDirectory() as data:
        level = first_level(game, data)
        notes = note_times(chart_dump, os.path.join(assets, "Audio", level["midi"] + " normal.mid"), level)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        program = subprocess.Popen([game, "--data-dir", data, "--level", level["id"], "--report",
                                    "--seconds", seconds], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, env=env)
        clock = SongClock()
        started = threading.Event()

        def read_log():
            for line in program.stderr:
                match = CLOCK_LINE.search(line)
                if match:
                    lanes = match.group(2) and [tuple(map(int, p.split(","))) for p in match.group(2).split()]
                    clock.seen(float(match.group(1)), lanes)
                    started.set()
        threading.Thread(target=read_log, daemon=True).start()

        try:
            window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.pid)],
                                    capture_output=True, text=True, timeout=60).stdout.split()
        except subprocess.TimeoutExpired:
            window = []
        if not window:
            program.kill()
            raise SystemExit("no window of the game found")
        while not started.wait(0.5) and program.poll() is None:
            pass
        clicks = 0
        last = -1.0
        for at, lane in notes:
            if program.poll() is not None or not clock.lanes:
                break
            if at - last < MIN_CLICK_GAP or lane >= len(clock.lanes):
                continue
            # Waits in short steps: the clock's pace is measured better as it goes.
            while program.poll() is None:
                wait = clock.wall_time_of(at - CLICK_LEAD) - time.monotonic()
                if wait <= 0.05:
                    break
                time.sleep(min(wait - 0.05, 0.25))
            wait = clock.wall_time_of(at - CLICK_LEAD) - time.monotonic()
            if wait < -0.1:
                continue  # too late for this one (a slow start, or a busy machine)
            time.sleep(max(wait, 0))
            x, y = clock.lanes[lane]
            subprocess.Popen(["xdotool", "mousemove", "--window", window[0], str(x), str(y),
                              "mousedown", "1", "sleep", "0.03", "mouseup", "1"],
                             stderr=subprocess.DEVNULL)
            clicks += 1
            last = at
        # The log is the reader thread's; the result is the one line on stdout.
        out = program.stdout.read()
        program.wait(timeout=60)
    result = json.loads(out.strip().splitlines()[-1]) if out.strip() else {}
    print("level %s: %d clicks; result %s" % (level["id"], clicks, json.dumps(result)))
    hits = result.get("hits", 0)
    if program.returncode != 0 or not 0 < hits <= clicks:
        print("FAILED: the clicks should score hits, and only they can")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
