#!/usr/bin/env python3
"""Song builder: song definitions (content/songs/*.json) to the game's song resources.

  songgen.py render DEFINITION ASSETS_DIR   charts, backing and guitar tracks, preview
  songgen.py midi DEFINITION OUT.mid        the whole arrangement, for listening
  songgen.py layout SONGS_DIR ASSETS_DIR    XmlData/SongsData.xml and XmlData/GameData.xml
  songgen.py stats SONGS_DIR                notes per second of every chart and each step up

Tracks are rendered with the FluidSynth program and a General MIDI soundfont, then cut to the
same number of frames so that both play sample-aligned.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

import charts
import midi
from compose import BASS_CH, DRUM_CH, LEAD_CH, RHYTHM_CH, Song

SAMPLE_RATE = 48000
SOUNDFONTS = ["/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"]


def load(path):
    with open(path, encoding="utf-8") as f:
        d = json.load(f)
    d.setdefault("file", "".join(w.capitalize() for w in d["title"].split()))
    return d


def part_track(name, channel, program, notes, tempo):
    track = midi.Track(name)
    track.tempo(0, tempo)
    if channel != DRUM_CH:
        track.program(0, channel, program)
    track.control(0, channel, 7, 110)  # channel volume
    for n in notes:
        track.note(n.tick, n.length, channel, n.key, n.velocity)
    return track


def arrangement(song, with_lead=True, with_backing=True):
    s = song.style
    tracks = []
    if with_lead:
        tracks.append(part_track("lead", LEAD_CH, s["lead"], song.lead, song.tempo))
    if with_backing:
        tracks.append(part_track("drums", DRUM_CH, 0, song.drums, song.tempo))
        tracks.append(part_track("bass", BASS_CH, s["bass"], song.bass, song.tempo))
        tracks.append(part_track("rhythm", RHYTHM_CH, s["rhythm"], song.rhythm, song.tempo))
    return tracks


def soundfont():
    for sf in SOUNDFONTS:
        if os.path.exists(sf):
            return sf
    sys.exit("songgen: no General MIDI soundfont found (install timgm6mb-soundfont)")


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def render_track(mid, wav, frames, reverb, gain):
    """FluidSynth renders from frame 0 on; sox pads or cuts to exactly `frames` frames."""
    raw = wav + ".raw.wav"
    run("fluidsynth", "-ni", "-q", "-R", "1" if reverb else "0", "-C", "0", "-g", str(gain),
        "-r", str(SAMPLE_RATE), "-F", raw, soundfont(), mid)
    run("sox", raw, "-r", str(SAMPLE_RATE), "-c", "2", "-b", "16", wav, "pad", "0", "4",
        "trim", "0", f"{frames}s")
    os.remove(raw)


def encode_ogg(wav, ogg, quality="5"):
    run("oggenc", "-Q", "-q", quality, "-o", ogg, wav)


def render(definition_path, assets):
    d = load(definition_path)
    song = Song(d)
    name = d["file"]
    audio = os.path.join(assets, "Audio")
    for sub in ("Music", "Sample"):
        os.makedirs(os.path.join(audio, sub), exist_ok=True)
    for difficulty in charts.DIFFICULTIES:
        charts.write(song, charts.build(song, difficulty), os.path.join(audio, f"{name} {difficulty}.mid"))
    end = song.end_tick()
    frames = int(round(song.seconds(end) * SAMPLE_RATE))
    with tempfile.TemporaryDirectory() as tmp:
        backing_mid = os.path.join(tmp, "backing.mid")
        lead_mid = os.path.join(tmp, "lead.mid")
        midi.write(backing_mid, arrangement(song, with_lead=False), end)
        midi.write(lead_mid, arrangement(song, with_backing=False), end)
        backing_wav = os.path.join(tmp, "backing.wav")
        lead_wav = os.path.join(tmp, "lead.wav")
        render_track(backing_mid, backing_wav, frames, reverb=True, gain=0.5)
        render_track(lead_mid, lead_wav, frames, reverb=False, gain=1.1)
        encode_ogg(backing_wav, os.path.join(audio, "Music", name + ".ogg"))
        encode_ogg(lead_wav, os.path.join(audio, "Music", name + "Guitar.ogg"))
        # The preview: both tracks together from the first chorus, faded in and out.
        chorus_bar = next((i for i, b in enumerate(song.bars) if b[0] == "chorus"), 0)
        start = song.seconds(chorus_bar * 4 * midi.PPQ)
        preview_wav = os.path.join(tmp, "preview.wav")
        run("sox", "-m", backing_wav, lead_wav, preview_wav, "trim", f"{start:.3f}", "25",
            "fade", "t", "1", "25", "2")
        encode_ogg(preview_wav, os.path.join(audio, "Sample", name + ".ogg"), "3")


def write_midi(definition_path, out):
    """The whole arrangement, with a marker per bar naming the chord's pitch classes
    ("chord 4 7 11"), so that checks can compare the lead with the harmony."""
    song = Song(load(definition_path))
    tracks = arrangement(song)
    for index, (_, _, chord, _) in enumerate(song.bars):
        tracks[0].marker(index * 4 * midi.PPQ, "chord " + " ".join(str(pc) for pc in chord.tones()))
    midi.write(out, tracks, song.end_tick())


def definitions(songs_dir):
    files = sorted(f for f in os.listdir(songs_dir) if f.endswith(".json"))
    return [(os.path.join(songs_dir, f), load(os.path.join(songs_dir, f))) for f in files]


def duration_text(seconds):
    seconds = int(round(seconds))
    return f"{seconds // 60}:{seconds % 60:02d}"


HEADER = ('<?xml version="1.0" encoding="utf-16"?>\n')
NAMESPACES = ('xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
              'xmlns:xsd="http://www.w3.org/2001/XMLSchema"')


def element(indent, name, value):
    if isinstance(value, bool):
        value = "true" if value else "false"
    return f"{'  ' * indent}<{name}>{escape(str(value))}</{name}>\n"


def layout(songs_dir, assets):
    """The catalogue and the map: 18 songs; per difficulty six stages of three levels."""
    with open(os.path.join(songs_dir, os.pardir, "layout.json"), encoding="utf-8") as f:
        plan = json.load(f)
    songs = definitions(songs_dir)
    out = [HEADER, f"<SongsData {NAMESPACES}>\n", "  <SongsDataContainer>\n"]
    for _, d in songs:
        song = Song(d)
        stage = plan["stages"][(d["id"] - 1) // plan["levelsPerStage"]]
        out.append(f'    <Song id="{d["id"]}">\n')
        fields = [
            ("AudioFileName", d["file"]), ("BackgroundAtlas", stage["atlas"]),
            ("BackgroundSprite", stage["sprite"]), ("City", stage["name"]),
            ("GameCenterId", f"song_{d['id']:02d}"), ("GoogleGamesId", f"song_{d['id']:02d}"),
            ("GuitarAudioFileName", d["file"] + "Guitar"), ("GuitarVolume", d.get("guitarVolume", 0.9)),
            ("is3Badges", False), ("IsAvailableSoon", d.get("availableSoon", False)),
            ("isPerfect", False), ("MidiFileName", d["file"]),
            ("NoteLongThreshold", charts.long_threshold(song)),
            ("Time", duration_text(song.seconds(song.end_tick()))), ("Title", d["title"]),
        ]
        out += [element(3, k, v) for k, v in fields]
        out.append("    </Song>\n")
    out += ["  </SongsDataContainer>\n", "</SongsData>\n"]
    write_text(os.path.join(assets, "XmlData", "SongsData.xml"), "".join(out))

    out = [HEADER, f"<GameData {NAMESPACES}>\n", "  <DifficultyCollection>\n"]
    per_stage = plan["levelsPerStage"]
    for di, diff in enumerate(plan["difficulties"]):
        out.append(f'    <Difficulty bonusStreak="{diff["bonusStreak"]}" name="{diff["name"]}" '
                   f'fallingTimeDots="{diff["fallingTimeDots"]}">\n')
        for si, stage in enumerate(plan["stages"]):
            stage_id = di * 100 + si + 1
            out.append(f'      <Stage id="{stage_id}" name="{escape(stage["name"])}">\n')
            out.append(element(4, "IsPresentUnlocking", False))
            out.append(element(4, "IsUnlock", False))
            for li in range(per_stage):
                song_id = si * per_stage + li + 1
                title = next(d["title"] for _, d in songs if d["id"] == song_id)
                out.append(f'        <Level id="{di * 100 + song_id}">\n')
                for k, v in [("BestCombo", 0), ("BestHitGood", 0), ("BestHitGreat", 0), ("BestHitMiss", 0),
                             ("BestHitOk", 0), ("BestHitPerfect", 0), ("BestHitRate", 0), ("BestScore", 0),
                             ("IsPerfect", False), ("IsPresentUnlocking", False), ("IsScoreSynced", True),
                             ("IsUnlock", False), ("IsWasOpened", False), ("SongId", song_id),
                             ("Stars", 0), ("Title", title)]:
                    out.append(element(5, k, v))
                out.append("        </Level>\n")
            out.append("      </Stage>\n")
        out.append("    </Difficulty>\n")
    out += ["  </DifficultyCollection>\n", "</GameData>\n"]
    write_text(os.path.join(assets, "XmlData", "GameData.xml"), "".join(out))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def stats(songs_dir):
    print(f"{'id':>2}  {'title':<24} {'bpm':>4} {'style':<9} {'length':>6}  "
          f"{'easy':>5} {'normal':>6} {'hard':>5}  {'n/e':>4} {'h/n':>4}  {'chords(h)':>9}")
    for _, d in definitions(songs_dir):
        song = Song(d)
        seconds = song.seconds(song.length_ticks())
        rates = []
        chords = 0
        for difficulty in charts.DIFFICULTIES:
            notes = charts.build(song, difficulty)
            entries = len({n.tick for n in notes})
            rates.append(entries / seconds)
            if difficulty == "hard":
                chords = len(notes) - entries
        print(f"{d['id']:>2}  {d['title']:<24} {song.tempo:>4.0f} {d['style']:<9} "
              f"{duration_text(seconds):>6}  {rates[0]:>5.2f} {rates[1]:>6.2f} {rates[2]:>5.2f}  "
              f"{rates[1] / rates[0]:>4.2f} {rates[2] / rates[1]:>4.2f}  {chords:>9}")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command = argv[1]
    if command == "render" and len(argv) == 4:
        if not shutil.which("fluidsynth") or not shutil.which("oggenc") or not shutil.which("sox"):
            sys.exit("songgen: fluidsynth, oggenc and sox are needed (scripts/install-deps)")
        render(argv[2], argv[3])
    elif command == "midi" and len(argv) == 4:
        write_midi(argv[2], argv[3])
    elif command == "layout" and len(argv) == 4:
        layout(argv[2], argv[3])
    elif command == "stats" and len(argv) == 3:
        stats(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
