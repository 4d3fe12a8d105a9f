// The chart builder: times, pairing, lanes and kinds, duplicates, chords, and damaged charts.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSettings.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/MidiController.h"
#include "support/Harness.h"
#include "support/MidiWriter.h"

namespace {

using namespace Zorvan::GuitarGame::Game;
using Engine::LogLevel;
using TestSupport::MidiWriter;
using Chart = std::vector<std::unique_ptr<Note>>;

// Builds charts from MIDI bytes written in memory and checks the resulting notes, chords and log
// entries. A test describes its tracks with MidiWriter, Build hands the bytes to a fresh
// MidiController, and the returned list owns the notes. Output rate, time offset and falling time
// are static settings shared by the whole process, so the fixture puts them back before and after
// each test. The log capture lives as long as the fixture, which lets a test check both what was
// built and what was reported.
class ChartBuild : public testing::Test {
 protected:
  void SetUp() override { Restore(); }
  void TearDown() override { Restore(); }
  static void Restore() {
    Engine::AudioSettings::SetOutputSampleRate(48000);
    GameModel::NOTES_SWIFT = 0.0f;
    GameModel::FALLING_TIME_DOTS = 1.3f;
  }

  static Chart Build(const MidiWriter& writer, float noteLongThreshold = 0.8f) {
    // The controller ends with this call while the chart lives on, so the notes must not depend on
    // it.
    MidiController controller;
    return controller.GetMidiDataFromBytes(writer.Bytes(), noteLongThreshold);
  }

  // 1000 ticks per quarter note at 60 BPM: one tick is one millisecond.
  static MidiWriter Milliseconds() { return MidiWriter(1000); }
  // Goes together with Milliseconds, which sets only the ticks per quarter note. Without this
  // tempo event the MIDI default of 120 BPM would apply and a tick would last half a millisecond.
  // The returned track belongs to the writer, which must outlive it.
  static MidiWriter::Track& MillisecondTrack(MidiWriter& writer) {
    return writer.AddTrack().Tempo(0, 1000000);
  }

  Engine::LogCapture log;
};

// The cast to a reference throws std::bad_cast when the entry is not a chord, so a wrong kind
// fails the test instead of being read as a chord.
const Chord& AsChord(const Note& note) { return dynamic_cast<const Chord&>(note); }

// At the default tempo 480 ticks last 0.5 s. That moment is the note's end time, when its fall is
// over; the start lies 1.3 s earlier and may be negative. The 240 ticks of sound give the length,
// 0.25 s, which plays no part in the start or end.
TEST_F(ChartBuild, HalfSecondNoteFallsFromMinusPointEight) {
  MidiWriter writer(480);
  writer.AddTrack().Note(480, 240, 50);
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 1u);
  const Note& note = *chart[0];
  EXPECT_EQ(note.type, NoteType::SingleNote);
  EXPECT_EQ(note.StringId(), 2);
  EXPECT_EQ(note.EndTime(), 0.5f);
  EXPECT_EQ(note.StartTime(), 0.5f - 1.3f);
  EXPECT_NEAR(note.StartTime(), -0.8f, 1e-6f);
  EXPECT_EQ(note.NoteLength(), 0.25f);
  EXPECT_EQ(note.Index(), 0);
  EXPECT_TRUE(log.Entries().empty());

  // The offset moves both times and the falling time only the start: 0.5 + 0.25 = 0.75, then 0.75
  // - 2 = -1.25. The same bytes give new times because the settings are read at each build.
  GameModel::NOTES_SWIFT = 0.25f;
  GameModel::FALLING_TIME_DOTS = 2.0f;
  chart = Build(writer);
  EXPECT_EQ(chart[0]->EndTime(), 0.75f);
  EXPECT_EQ(chart[0]->StartTime(), -1.25f);
}

TEST_F(ChartBuild, TempoEventsChangeLaterDeltas) {
  // 500000 microseconds per quarter note is the MIDI default, so an event that sets it must leave
  // the times as they are without one.
  MidiWriter keep(480);
  keep.AddTrack().Tempo(0, 500000).Note(480, 480, 50);
  EXPECT_EQ(Build(keep)[0]->EndTime(), 0.5f);

  MidiWriter faster(480);
  faster.AddTrack().Note(480, 480, 50).Tempo(960, 250000).Note(1920, 480, 51);
  Chart chart = Build(faster);
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_EQ(chart[0]->EndTime(), 0.5f);
  EXPECT_EQ(chart[0]->NoteLength(), 0.5f);
  // 960 ticks at 240 BPM after the tempo event at 1.0 s; the note is half as long as written.
  EXPECT_EQ(chart[1]->EndTime(), 1.5f);
  EXPECT_EQ(chart[1]->NoteLength(), 0.25f);
}

// The rate has to be set before the controller is made, as the test expects the controller to
// report 44100.
TEST_F(ChartBuild, TimesAreTruncatedAtTheOutputRate) {
  Engine::AudioSettings::SetOutputSampleRate(44100);
  MidiWriter writer(480);
  writer.AddTrack().Note(1, 1, 50);
  MidiController controller;
  EXPECT_EQ(controller.SampleRate(), 44100);
  Chart chart = controller.GetMidiDataFromBytes(writer.Bytes(), 0.8f);
  // One tick is 45.9375 samples: 45 of them count.
  EXPECT_EQ(chart[0]->EndTime(), 45.0f / 44100.0f);
  // Truncation applies to each step between events, not to the running total. Tick 2 is at 91.875
  // samples, and truncating that absolute time would give a length of 91 - 45 = 46 samples instead
  // of 45.
  EXPECT_EQ(chart[0]->NoteLength(), 45.0f / 44100.0f);
}

// Two notes of one key overlap. The first note-off closes the older one: 960 ticks make 1.0 s, and
// 1440 - 240 = 1200 ticks make 1.25 s. Closing the newer one first would give 1.5 s and 0.75 s.
TEST_F(ChartBuild, EqualKeysPairFirstInFirstOut) {
  MidiWriter writer(480);
  writer.AddTrack().NoteOn(0, 50).NoteOn(240, 50).NoteOff(960, 50).NoteOff(1440, 50);
  Chart chart = Build(writer, 10.0f);
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_EQ(chart[0]->NoteLength(), 1.0f);
  EXPECT_EQ(chart[1]->NoteLength(), 1.25f);
}

TEST_F(ChartBuild, VelocityZeroNoteOnsEndNotesOfAnyChannel) {
  MidiWriter writer(480);
  // The first note starts on channel 3 and is ended by a note-on of velocity 0 on channel 9, so
  // pairing goes by key alone. It lasts 480 ticks, 0.5 s.
  writer.AddTrack().NoteOn(0, 49, 100, 3).NoteOn(480, 49, 0, 9).NoteOn(960, 59).NoteOff(1200, 59);
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_EQ(chart[0]->StringId(), 1);
  EXPECT_EQ(chart[0]->NoteLength(), 0.5f);
  EXPECT_EQ(chart[1]->StringId(), 4);
}

// The comparison includes equality: 0.5 s against a threshold of 0.5 is long, against 0.50001 it
// is single. The threshold decides only the kind; the length stays 0.5 in each case.
TEST_F(ChartBuild, LengthAtTheThresholdMakesALongNote) {
  MidiWriter writer(480);
  writer.AddTrack().Note(0, 480, 50);  // 0.5 s
  struct Case {
    float threshold;
    NoteType type;
  };
  for (Case c : {Case{0.5f, NoteType::LongNote}, Case{0.25f, NoteType::LongNote},
                 Case{0.50001f, NoteType::SingleNote}, Case{0.8f, NoteType::SingleNote}}) {
    SCOPED_TRACE(c.threshold);
    MidiController controller;
    Chart chart = controller.GetMidiDataFromBytes(writer.Bytes(), c.threshold);
    EXPECT_EQ(controller.NoteLongThreshold(), c.threshold);
    EXPECT_EQ(chart[0]->type, c.type);
    EXPECT_EQ(chart[0]->NoteLength(), 0.5f);
  }
}

// A chord takes in notes that start close to its first note, not to its latest. At 1000, 1015 and
// 1030 ms the second joins and the third starts an entry of its own. Measuring from the previous
// note would let a quick run of notes grow into one endless chord.
TEST_F(ChartBuild, ChordsAreMeasuredFromTheirFirstNote) {
  MidiWriter writer = Milliseconds();
  MillisecondTrack(writer).Note(1000, 100, 49).Note(1015, 100, 50).Note(1030, 100, 51)
      .Note(2000, 100, 59);
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 3u);
  const Chord& chord = AsChord(*chart[0]);
  EXPECT_EQ(chord.type, NoteType::ChordNote);
  EXPECT_EQ(chord.EndTime(), 1.0f);
  EXPECT_EQ(chord.StartTime(), 1.0f - 1.3f);
  ASSERT_EQ(chord.notesList.size(), 2u);
  EXPECT_EQ(chord.notesList[0]->StringId(), 1);
  EXPECT_EQ(chord.notesList[1]->StringId(), 2);
  EXPECT_NEAR(chord.notesList[1]->EndTime(), 1.015f, 1e-6f);
  EXPECT_NEAR(chord.notesList[1]->StartTime(), 1.015f - 1.3f, 1e-6f);
  // 30 ms from the chord's first note, although only 15 ms from the second.
  EXPECT_EQ(chart[1]->type, NoteType::SingleNote);
  EXPECT_EQ(chart[1]->StringId(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chart[i]->Index(), i);
  // A part has no number of its own to report; it answers with the index of its chord, here the
  // first entry.
  EXPECT_EQ(chord.notesList[1]->Index(), 0);
  // The lone note at 2000 ms follows the last group, so the chart does not end in a chord and the
  // warning stays away.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Last note is chord"));
}

// Only start times group notes. The long note from 0 still sounds at 500 ms but stays outside the
// chord formed at 500 and 510 ms. Each part gets its kind from its own length: 0.1 s is single and
// 0.9 s is long at a threshold of 0.8.
TEST_F(ChartBuild, ChordOfAShortAndALongNote) {
  MidiWriter writer = Milliseconds();
  MillisecondTrack(writer).Note(0, 1000, 51).Note(500, 100, 49).Note(510, 900, 50)
      .Note(3000, 10, 52);
  Chart chart = Build(writer, 0.8f);
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_EQ(chart[0]->type, NoteType::LongNote);
  const Chord& chord = AsChord(*chart[1]);
  ASSERT_EQ(chord.notesList.size(), 2u);
  EXPECT_EQ(chord.notesList[0]->type, NoteType::SingleNote);
  EXPECT_EQ(chord.notesList[1]->type, NoteType::LongNote);
  EXPECT_NEAR(chord.notesList[1]->NoteLength(), 0.9f, 1e-6f);
  EXPECT_EQ(chord.Index(), 1);
  EXPECT_EQ(chord.notesList[0]->Index(), 1);
}

// Keys 50 and 60 share lane 2, so duplicates are judged by lane and not by key. The earlier note
// is the one that stays, with its end time of 1.0 s.
TEST_F(ChartBuild, SameLaneNotesThreeMillisecondsApartAreOneNote) {
  MidiWriter writer = Milliseconds();
  MillisecondTrack(writer).Note(1000, 100, 50).Note(1003, 100, 60)  // both lane 2
      .Note(2000, 100, 49).Note(2003, 100, 51);                         // lanes 1 and 3
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_EQ(chart[0]->type, NoteType::SingleNote);
  EXPECT_EQ(chart[0]->EndTime(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicated notes at time: "), 1);
  // The removed note's StartTime, as the shortest text that reads back to it.
  float removedStart = 48144.0f / 48000.0f - 1.3f;
  // std::to_chars writes no terminator, so one byte is held back for the zero added after the
  // text.
  char text[32];
  *std::to_chars(text, text + sizeof text - 1, removedStart).ptr = '\0';
  EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Duplicated notes at time: ") + text));
  // On different lanes both stay, as a chord.
  EXPECT_EQ(AsChord(*chart[1]).notesList.size(), 2u);
}

TEST_F(ChartBuild, DuplicatesAreFoundBetweenListNeighboursOnly) {
  MidiWriter writer = Milliseconds();
  // Lane 0 at 0, 3 and 6 ms: each is close to the one before it, so only the first stays.
  // Lane 0 at 1000 and 1003 ms with a lane 1 note between them: not neighbours, both stay.
  MillisecondTrack(writer).Note(0, 10, 52).Note(3, 10, 53).Note(6, 10, 54)
      .Note(1000, 10, 52).Note(1001, 10, 49).Note(1003, 10, 52).Note(3000, 10, 59);
  Chart chart = Build(writer);
  // The note at 6 ms is measured against the one at 3 ms even though that one is removed too,
  // which makes two reports for the run.
  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicated notes at time: "), 2);
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_EQ(chart[0]->type, NoteType::SingleNote);
  // The parts are on lanes 0, 1 and 0, so a chord can hold two notes of the same lane when another
  // lane stands between them.
  EXPECT_EQ(AsChord(*chart[1]).notesList.size(), 3u);
}

// With no later note to close it, the last chord still has to reach the chart. The warning only
// reports the situation; the entry is kept and numbered like the others.
TEST_F(ChartBuild, ChordEndingTheChartIsKept) {
  MidiWriter writer = Milliseconds();
  MillisecondTrack(writer).Note(0, 10, 59).Note(1000, 10, 49).Note(1010, 10, 51);
  Chart chart = Build(writer);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Last note is chord"));
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_EQ(chart[1]->type, NoteType::ChordNote);
  EXPECT_EQ(chart[1]->Index(), 1);
  EXPECT_EQ(AsChord(*chart[1]).notesList.size(), 2u);
}

// Keys 49, 50, 51 and 59 have lanes 1 to 4, key 60 repeats lane 2 and key 55 has none. The other
// keys listed fall back to lane 0, the ends of the MIDI range 0 and 127 included.
TEST_F(ChartBuild, KeysMapToLanes) {
  const std::vector<std::pair<int, int>> table = {
      {0, 0},  {48, 0}, {49, 1}, {50, 2}, {51, 3}, {52, 0},  {53, 0}, {54, 0},
      {55, -1}, {56, 0}, {57, 0}, {58, 0}, {59, 4}, {60, 2}, {61, 0}, {127, 0}};
  for (auto [key, lane] : table) EXPECT_EQ(MidiController::LaneForKey(key), lane) << key;
  MidiController controller;
  // GetNote itself still returns a note for a key without a lane, marked with -1. Leaving it out
  // is the work of the chart build, as the next test shows.
  EXPECT_EQ(controller.GetNote(55, 0.0f, 1.0f, 0.1f)->StringId(), -1);
}

TEST_F(ChartBuild, NotesWithoutALaneAreDropped) {
  MidiWriter writer(480);
  writer.AddTrack().Note(0, 10, 55).Note(480, 10, 50);
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 1u);
  EXPECT_EQ(chart[0]->StringId(), 2);
  // The survivor is numbered 0, so indices are given after the drop and leave no gaps.
  EXPECT_EQ(chart[0]->Index(), 0);
  // The time reported is the note's place in the song, 0, and not its StartTime, which would be
  // -1.3.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Note without lane dropped at time: 0"));
}

// The unfinished note at tick 960 gets length 0 and therefore stays single even at a threshold of
// 0.25. It neither borrows the note-off of key 51 nor disappears, and the notes on both sides keep
// their own lengths.
TEST_F(ChartBuild, NoteOnWithoutNoteOffIsATap) {
  MidiWriter writer(480);
  writer.AddTrack().Note(0, 480, 50).NoteOn(960, 50).NoteOn(1920, 51).NoteOff(2400, 51);
  Chart chart = Build(writer, 0.25f);
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_EQ(chart[1]->type, NoteType::SingleNote);
  EXPECT_EQ(chart[1]->NoteLength(), 0.0f);
  EXPECT_EQ(chart[2]->type, NoteType::LongNote);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Note-on without note-off at time: 1"));
}

// Tick 480 falls at 0.25 s because the first track's tempo is twice the default. The second track
// adds nothing, neither its note at tick 0 nor the one that would form a chord at 480.
TEST_F(ChartBuild, OnlyTheFirstTrackIsCharted) {
  MidiWriter writer(480);
  writer.AddTrack().Tempo(0, 250000).Note(480, 10, 50);
  writer.AddTrack().Note(0, 10, 49).Note(480, 10, 51);
  Chart chart = Build(writer);
  ASSERT_EQ(chart.size(), 1u);
  EXPECT_EQ(chart[0]->EndTime(), 0.25f);

  MidiWriter empty(480);
  EXPECT_TRUE(Build(empty).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MIDI file has no tracks"));
}

TEST_F(ChartBuild, HandMadeFormat0FileBuildsAChord) {
  // Format 0, running status, a note-off of a key never sounded (49), velocity-0 note-off.
  const std::vector<std::uint8_t> bytes = {
      'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0,
      'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x17,
      0x00, 0x90, 0x32, 0x64, 0x00, 0x34, 0x64, 0x83, 0x60, 0x32, 0x00, 0x00, 0x80, 0x34, 0x40,
      0x81, 0x70, 0x31, 0x7F, 0x00, 0xFF, 0x2F, 0x00};
  MidiController controller;
  // The threshold equals the 0.5 s length checked below, so that part counts as long. No later
  // note closes the chord, hence the warning.
  Chart chart = controller.GetMidiDataFromBytes(bytes, 0.5f);
  ASSERT_EQ(chart.size(), 1u);
  const Chord& chord = AsChord(*chart[0]);
  ASSERT_EQ(chord.notesList.size(), 2u);
  EXPECT_EQ(chord.notesList[0]->StringId(), 2);
  EXPECT_EQ(chord.notesList[1]->StringId(), 0);
  EXPECT_EQ(chord.notesList[1]->type, NoteType::LongNote);
  EXPECT_EQ(chord.notesList[1]->NoteLength(), 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Last note is chord"));
}

TEST_F(ChartBuild, UnreadableChartsAreEmpty) {
  MidiController controller;
  // Fourteen bytes, as many as a MIDI header chunk takes, so the data cannot be refused merely for
  // being too short.
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd',
                                          '!', '!', '!'};
  EXPECT_TRUE(controller.GetMidiDataFromBytes(text, 0.8f).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not a Standard MIDI File"));
  EXPECT_FALSE(controller.IsFileLoaded());
}

// The loop includes MAX_NOTES and so writes one note too many. At 30 ticks, 31.25 ms, the notes
// are too far apart to form chords, which makes the number of entries equal the number of notes
// kept.
TEST_F(ChartBuild, TooManyNotesAreCut) {
  MidiWriter writer(480);
  auto& track = writer.AddTrack();
  for (std::uint32_t i = 0; i <= MidiController::MAX_NOTES; ++i) track.Note(i * 30, 10, 49 + i % 3);
  Chart chart = Build(writer);
  EXPECT_EQ(chart.size(), MidiController::MAX_NOTES);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Chart has too many notes, truncated at 200000"));
}

TEST_F(ChartBuild, RepeatedFaultsAreCountedNotAllPrinted) {
  // A damaged chart: fifty thousand notes without a lane, as many without a note-off, and as
  // many duplicates; each fault is shown a few times and then counted.
  MidiWriter writer(480);
  auto& track = writer.AddTrack();
  // Four notes a round make 200000 in all, exactly MAX_NOTES. Another round would go over the
  // limit and mix the truncation report into this test.
  for (std::uint32_t i = 0; i < 50000; ++i)
    track.Note(i * 40, 5, 55)
        .NoteOn(i * 40 + 1, 51)
        .Note(i * 40 + 20, 5, 50)
        .Note(i * 40 + 20, 5, 50);
  Chart chart = Build(writer);
  EXPECT_FALSE(chart.empty());
  // Each of the three faults prints ten entries and one summary, 33 in all, which leaves a little
  // room below 40.
  EXPECT_LE(log.Entries().size(), 40u);
  for (const char* kind : {"Note without lane dropped: 49990 more not shown (50000 in all)",
                           "Note-on without note-off: 49990 more not shown (50000 in all)",
                           "Duplicated notes: 49990 more not shown (50000 in all)"})
    EXPECT_EQ(log.Count(LogLevel::Warning, kind) + log.Count(LogLevel::Error, kind), 1) << kind;
  // Ten shown and 49990 counted add up to the 50000 in the summary.
  EXPECT_EQ(log.Count(LogLevel::Error, "Note without lane dropped at time: "), 10);
}

// Points the resource root at a temporary directory for tests that load charts by name. The
// earlier root is remembered before the change and put back before the directory is removed with
// the fixture, so later tests do not inherit a path that is gone.
class ChartResource : public ChartBuild {
 protected:
  void SetUp() override {
    ChartBuild::SetUp();
    previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(assets.Path().string());
  }
  void TearDown() override {
    Engine::Resources::SetRoot(previousRoot);
    ChartBuild::TearDown();
  }
  Support::TempDir assets;
  std::string previousRoot;
};

TEST_F(ChartResource, LoadsTheFileOnceAndBuildsEachTime) {
  MidiWriter writer(480);
  writer.AddTrack().Note(0, 480, 50).Note(480, 480, 49);
  std::filesystem::create_directories(assets.Path() / "Audio");
  ASSERT_TRUE(writer.WriteFile(assets.File("Audio/Song 1 easy.mid")));
  MidiController controller;
  EXPECT_EQ(controller.GetMidiData("Audio/Song 1 easy", 0.8f).size(), 2u);
  // With the file gone, the second call can succeed only from what the controller kept. The lower
  // threshold turns the half-second notes long, which shows that the notes are built anew and not
  // handed out again.
  std::filesystem::remove(assets.File("Audio/Song 1 easy.mid"));
  Chart again = controller.GetMidiData("Audio/Song 1 easy", 0.5f);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1]->type, NoteType::LongNote);
  EXPECT_EQ(again[1]->Index(), 1);
}

// A missing file is no fatal error: the caller gets an empty chart, and the log names the resource
// twice, once for the failed lookup and once for the decision to play on.
TEST_F(ChartResource, MissingChartPlaysWithoutNotes) {
  MidiController controller;
  EXPECT_TRUE(controller.GetMidiData("Audio/Nothing hard", 0.8f).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource not found: Audio/Nothing hard"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "MIDI chart could not be read, playing without notes: Audio/Nothing hard"));
}

}  // namespace
