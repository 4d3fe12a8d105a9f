// The MIDI reader against files assembled byte by byte, hostile files and the sample timing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MidiFile.h"
#include "support/MidiWriter.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::MidiEvent;
using Engine::MidiFile;
using Type = Engine::MidiEvent::Type;
using Bytes = std::vector<std::uint8_t>;

// Feeds byte arrays to MidiFile::Parse and checks the events, their times and the log. Reading and
// timing are separate steps: Parse builds the tracks, then ConvertTimes works out sample positions
// for one output rate. ParseAt48k does both and gives an empty result if either fails. Timing
// tests use the arrays below or MidiWriter, while the tests of damaged files build their bytes
// with Header, Chunk, Track and Join and check how much was kept.
std::optional<MidiFile> ParseAt48k(const Bytes& bytes) {
  auto file = MidiFile::Parse(bytes);
  if (file && !file->ConvertTimes(48000)) file.reset();
  return file;
}

// What data1 holds depends on the type: the note number for notes, the meta type for meta events
// and the status byte 0xF0 for sysex. sample is counted from the start of the track, not from the
// previous event.
struct Expected {
  Type type;
  int data1;
  std::int64_t sample;
};

void ExpectEvents(const Engine::MidiTrack& track, const std::vector<Expected>& expected) {
  // A size mismatch leaves this helper at once, which keeps the indexing below in range. The
  // calling test still goes on.
  ASSERT_EQ(track.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(track.events[i].type, expected[i].type);
    EXPECT_EQ(track.events[i].data1, expected[i].data1);
    EXPECT_EQ(track.events[i].sample, expected[i].sample);
  }
}

// Format 0, 480 ticks per quarter note; running status carries note-ons into note-offs (as
// note-ons of velocity 0) and note-offs into note-offs.
const Bytes RUNNING_STATUS_FORMAT0 = {
    'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0,
    'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x17,
    0x00, 0x90, 0x32, 0x64,  // note-on 50
    0x00, 0x34, 0x64,        // running: note-on 52
    0x83, 0x60, 0x32, 0x00,  // +480, running: note-on 50 velocity 0 = note-off
    0x00, 0x80, 0x34, 0x40,  // note-off 52
    0x81, 0x70, 0x31, 0x7F,  // +240, running: note-off 49
    0x00, 0xFF, 0x2F, 0x00,  // end of track
};

// A text meta event and a sysex event between running-status events.
const Bytes META_BETWEEN_RUNNING_STATUS = {
    'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0,
    'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x1D,
    0x00, 0x90, 0x3C, 0x64,                    // note-on 60
    0x60, 0xFF, 0x01, 0x03, 'a', 'b', 'c',     // +96 text "abc"
    0x60, 0x3C, 0x00,                          // +96 running: note-off 60
    0x00, 0xF0, 0x02, 0x7D, 0xF7,              // sysex
    0x00, 0x3E, 0x50,                          // running: note-on 62
    0x60, 0x3E, 0x00,                          // +96 running: note-off 62
    0x00, 0xFF, 0x2F, 0x00,
};

// Format 1, three tracks, 96 ticks per quarter note; the second track sets 250 000 us.
const Bytes TEMPO_IN_SECOND_TRACK = {
    'M', 'T', 'h', 'd', 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x03, 0x00, 0x60,
    'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x0C,
    0x00, 0x90, 0x32, 0x64,                    // note-on 50
    0x60, 0x80, 0x32, 0x00,                    // +96 note-off 50
    0x00, 0xFF, 0x2F, 0x00,
    'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x0F,
    0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // tempo 250 000
    0x60, 0x90, 0x33, 0x64,                    // +96 note-on 51
    0x00, 0xFF, 0x2F, 0x00,
    'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x08,
    0x60, 0x90, 0x34, 0x64,                    // +96 note-on 52
    0x00, 0xFF, 0x2F, 0x00,
};

TEST(MidiFile, RunningStatusAcrossNoteOnsAndNoteOffs) {
  auto file = ParseAt48k(RUNNING_STATUS_FORMAT0);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Format(), 0);
  EXPECT_EQ(file->TicksPerQuarterNote(), 480);
  ASSERT_EQ(file->Tracks().size(), 1u);
  // The delta 0x83 0x60 is 3 × 128 + 96 = 480 ticks, one quarter note. With no tempo event that
  // lasts 0.5 s, or 24,000 samples. 0x81 0x70 is 128 + 112 = 240 ticks, which adds 12,000 and
  // gives 36,000.
  ExpectEvents(file->Tracks()[0], {{Type::NoteOn, 50, 0},
                                  {Type::NoteOn, 52, 0},
                                  {Type::NoteOff, 50, 24000},
                                  {Type::NoteOff, 52, 24000},
                                  {Type::NoteOff, 49, 36000},
                                  {Type::Meta, MidiEvent::META_END_OF_TRACK, 36000}});
  // The release velocity of a real note-off is kept, not replaced by 0.
  EXPECT_EQ(file->Tracks()[0].events[4].data2, 0x7F);
  // Deltas stay in ticks after the times have been converted.
  EXPECT_EQ(file->Tracks()[0].events[2].delta, 480u);
}

TEST(MidiFile, MetaAndSysexBetweenRunningStatusEvents) {
  auto file = ParseAt48k(META_BETWEEN_RUNNING_STATUS);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Tracks().size(), 1u);
  const auto& track = file->Tracks()[0];
  // 96 of 480 ticks is a fifth of a quarter note, so each such step adds 24,000 / 5 = 4800
  // samples. The text event's own delta counts as well, which puts the first note-off at 9600
  // rather than 4800.
  ExpectEvents(track, {{Type::NoteOn, 60, 0},
                       {Type::Meta, 0x01, 4800},
                       {Type::NoteOff, 60, 9600},
                       {Type::SysEx, 0xF0, 9600},
                       {Type::NoteOn, 62, 9600},
                       {Type::NoteOff, 62, 14400},
                       {Type::Meta, MidiEvent::META_END_OF_TRACK, 14400}});
  auto text = file->Payload(track.events[1]);
  EXPECT_EQ(std::string(text.begin(), text.end()), "abc");
  // The two bytes are 0x7D and the closing 0xF7, so the terminator belongs to the payload while
  // the leading 0xF0 does not.
  EXPECT_EQ(file->Payload(track.events[3]).size(), 2u);
  // This note-on has no status byte of its own, so the 0x90 from before the text and sysex events
  // must still be in force.
  EXPECT_EQ(track.events[4].data2, 0x50);
}

TEST(MidiFile, TempoCarriesOverToLaterTracksOnly) {
  auto file = ParseAt48k(TEMPO_IN_SECOND_TRACK);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Format(), 1);
  ASSERT_EQ(file->Tracks().size(), 3u);
  // The first track is read before the tempo event: a quarter note at 120 BPM.
  EXPECT_EQ(file->Tracks()[0].events[1].sample, 24000);
  EXPECT_TRUE(file->Tracks()[1].events[0].IsTempo());
  EXPECT_EQ(file->Tracks()[1].events[0].tempo, 250000u);
  // 96 ticks are one quarter note here, and 250,000 us at 48,000 Hz is 0.25 × 48,000 = 12,000
  // samples.
  EXPECT_EQ(file->Tracks()[1].events[1].sample, 12000);
  // Each track starts at sample 0, with the tempo the previous track ended on.
  EXPECT_EQ(file->Tracks()[2].events[0].sample, 12000);
}

TEST(MidiFile, TempoEventChangesItsOwnAndLaterDeltas) {
  TestSupport::MidiWriter writer(480);
  // MidiWriter takes ticks counted from the start of the track, so each event here comes 480 ticks
  // after the one before.
  writer.AddTrack()
      .NoteOn(480, 50)          // 0.5 s at 120 BPM
      .Tempo(960, 250000)       // its own delta is already at 240 BPM
      .NoteOn(1440, 51)
      .Tempo(1920, 500000)
      .NoteOn(2400, 52);
  auto file = ParseAt48k(writer.Bytes());
  ASSERT_TRUE(file);
  const auto& events = file->Tracks()[0].events;
  EXPECT_EQ(events[0].sample, 24000);
  // 24,000 + 12,000: the tempo event's own delta already runs at the new speed. At the old speed
  // it would land on 48,000.
  EXPECT_EQ(events[1].sample, 36000);
  EXPECT_EQ(events[2].sample, 48000);
  // The same rule holds when slowing down: the delta before this tempo event takes 24,000 samples,
  // not 12,000.
  EXPECT_EQ(events[3].sample, 72000);
  EXPECT_EQ(events[4].sample, 96000);
  EXPECT_FLOAT_EQ(MidiFile::SecondsFromSamples(events[0].sample, 48000), 0.5f);
}

TEST(MidiFile, EachDeltaIsTruncatedToWholeSamples) {
  // At 44 100 Hz a tick of 480 per quarter at 120 BPM is 45.9375 samples: ten one-tick deltas
  // lose the fraction ten times over, unlike one ten-tick delta.
  TestSupport::MidiWriter writer(480);
  auto& track = writer.AddTrack();
  for (std::uint32_t tick = 1; tick <= 10; ++tick) track.NoteOn(tick, 50);
  track.NoteOn(20, 51);
  auto file = MidiFile::Parse(writer.Bytes());
  ASSERT_TRUE(file && file->ConvertTimes(44100));
  // Ten times 45. Carrying the fractions along would give 459.
  EXPECT_EQ(file->Tracks()[0].events[9].sample, 450);
  // The single delta of ten ticks is 459.375 samples and loses its fraction only once.
  EXPECT_EQ(file->Tracks()[0].events[10].sample, 450 + 459);
  EXPECT_EQ(file->SampleRate(), 44100);
}

TEST(MidiFile, RefusesAnInvalidSampleRate) {
  LogCapture log;
  auto file = MidiFile::Parse(TEMPO_IN_SECOND_TRACK);
  ASSERT_TRUE(file);
  // The rate matters only to ConvertTimes, so the file itself parses and the refusal comes here.
  EXPECT_FALSE(file->ConvertTimes(0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid output sample rate: 0"));
}

// --- Damaged and hostile files ---------------------------------------------------------------

Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, static_cast<std::uint8_t>(format >> 8),
          static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(tracks >> 8),
          static_cast<std::uint8_t>(tracks), static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division)};
}

// The length is passed apart from the body so that a test can declare more bytes than it supplies.
// Only the four letters of the tag are copied, without the terminating zero.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t length) {
  Bytes out(tag, tag + 4);
  // Writes the length high byte first: 400 becomes 0, 0, 1, 0x90.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((length >> shift) & 0xFF);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A track whose declared length is true, for cases where the damage lies inside the events or in
// the header.
Bytes Track(const Bytes& body) {
  return Chunk("MTrk", body, static_cast<std::uint32_t>(body.size()));
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A whole event with its own delta and status byte, so it can be repeated or put in front of
// damaged bytes without relying on running status.
const Bytes NOTE_ON_50 = {0x00, 0x90, 0x32, 0x64};

// eventsPerTrack has one entry for each track expected in the result, so an empty list means a
// file without tracks. It is not looked at when parses is false.
struct DamagedCase {
  const char* name;
  Bytes bytes;
  bool parses;
  std::vector<size_t> eventsPerTrack;
  LogLevel level;
  const char* text;
};

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, LogsAndKeepsWhatWasReadBeforeTheDamage) {
  const DamagedCase& c = GetParam();
  LogCapture log;
  auto file = MidiFile::Parse(c.bytes);
  EXPECT_TRUE(log.Contains(c.level, c.text)) << c.text;
  // Has to stop the test on a mismatch, because the checks below use the file.
  ASSERT_EQ(file.has_value(), c.parses);
  // A refused file has nothing more to check once its message has been seen.
  if (!file) return;
  ASSERT_EQ(file->Tracks().size(), c.eventsPerTrack.size());
  for (size_t i = 0; i < c.eventsPerTrack.size(); ++i) {
    EXPECT_EQ(file->Tracks()[i].events.size(), c.eventsPerTrack[i]) << "track " << i;
  }
  // What was kept must still be usable, so the times are converted as for a healthy file.
  EXPECT_TRUE(file->ConvertTimes(48000));
}

// The first six rows, up to SmpteDivision, must be refused outright. In the others the header
// fields can be read, so the file parses and keeps the events that came before the damage.
// TrackLengthPastEnd declares 400 bytes but supplies 8, and both of its notes are kept.
// AbsurdTrackLength keeps one note, because its second event has no data bytes. ShortTempo still
// counts one event: its tempo is ignored, but the event stays in the track.
INSTANTIATE_TEST_SUITE_P(
    MidiFile, DamagedFile,
    testing::Values(
        DamagedCase{"Empty", {}, false, {}, LogLevel::Error, "Not a Standard MIDI File"},
        DamagedCase{"OtherFormat", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E', 0, 0},
                    false, {}, LogLevel::Error, "Not a Standard MIDI File"},
        DamagedCase{"HeaderCut", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, false, {},
                    LogLevel::Error, "Not a Standard MIDI File"},
        DamagedCase{"HeaderTooShort",
                    {'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 0, 0, 1, 1, 0xE0}, false, {},
                    LogLevel::Error, "MIDI header too short"},
        DamagedCase{"DivisionZero", Join({Header(0, 1, 0), Track(NOTE_ON_50)}), false, {},
                    LogLevel::Error, "MIDI division of 0"},
        DamagedCase{"SmpteDivision", Join({Header(0, 1, 0xE728), Track(NOTE_ON_50)}), false, {},
                    LogLevel::Error, "MIDI SMPTE time division not supported"},
        DamagedCase{"HeaderLengthPastEnd",
                    {'M', 'T', 'h', 'd', 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 1, 0xE0}, true, {},
                    LogLevel::Error, "MIDI chunk runs past the end of the file"},
        DamagedCase{"TrackLengthPastEnd",
                    Join({Header(1, 2, 480), Chunk("MTrk", Join({NOTE_ON_50, NOTE_ON_50}), 400)}),
                    true, {2}, LogLevel::Error, "MIDI chunk runs past the end of the file"},
        DamagedCase{"AbsurdTrackLength",
                    Join({Header(1, 1, 480), Chunk("MTrk", Join({NOTE_ON_50, {0x00, 0x90}}),
                                                   0xFFFFFFFF)}),
                    true, {1}, LogLevel::Error, "MIDI track ends inside an event"},
        DamagedCase{"AbsurdUnknownChunk",
                    Join({Header(1, 1, 480), Chunk("XFIH", {1, 2, 3}, 0xFFFFFFF0)}), true, {},
                    LogLevel::Error, "MIDI chunk runs past the end of the file"},
        DamagedCase{"VariableLengthOverFourBytes",
                    Join({Header(0, 1, 480),
                          Track(Join({NOTE_ON_50, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 0x32, 0}}))}),
                    true, {1}, LogLevel::Error, "MIDI variable-length value longer than four bytes"},
        DamagedCase{"RunningStatusWithoutStatus",
                    Join({Header(0, 1, 480), Track({0x00, 0x32, 0x64, 0x00, 0xFF, 0x2F, 0x00})}),
                    true, {0}, LogLevel::Error, "MIDI running status without a status byte"},
        DamagedCase{"MetaLengthPastTrack",
                    Join({Header(0, 1, 480),
                          Track(Join({NOTE_ON_50, {0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F, 'a'}}))}),
                    true, {1}, LogLevel::Error, "MIDI event length past the end of the track"},
        DamagedCase{"SysexLengthPastTrack",
                    Join({Header(0, 1, 480), Track({0x00, 0xF0, 0x40, 0x01})}), true, {0},
                    LogLevel::Error, "MIDI event length past the end of the track"},
        DamagedCase{"DataByteOutOfRange",
                    Join({Header(0, 1, 480), Track(Join({NOTE_ON_50, {0x00, 0x90, 0xB2, 0x64}}))}),
                    true, {1}, LogLevel::Error, "MIDI data byte out of range"},
        DamagedCase{"SystemRealTimeStatus",
                    Join({Header(0, 1, 480), Track(Join({NOTE_ON_50, {0x00, 0xF8, 0x00}}))}), true,
                    {1}, LogLevel::Error, "MIDI status byte not allowed in a file: 248"},
        DamagedCase{"CutInsideAnEvent",
                    Join({Header(0, 1, 480), Track(Join({NOTE_ON_50, {0x00, 0x90, 0x32}}))}), true,
                    {1}, LogLevel::Error, "MIDI track ends inside an event"},
        DamagedCase{"FewerTracksThanDeclared", Join({Header(1, 3, 480), Track(NOTE_ON_50)}), true,
                    {1}, LogLevel::Warning, "MIDI file has fewer tracks than its header declares"},
        DamagedCase{"ShortTempo",
                    Join({Header(0, 1, 480), Track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})}), true,
                    {1}, LogLevel::Error, "MIDI tempo event too short, ignored"}),
    [](const testing::TestParamInfo<DamagedCase>& test) { return test.param.name; });

TEST(MidiFile, SkipsLongerHeadersUnknownChunksAndEventsAfterTheEnd) {
  // Declares a body of 8 bytes instead of 6. The extra 0xAA and 0xBB must be skipped by that
  // length, or the next chunk would be looked for in the wrong place.
  Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 1, 0, 2, 0x01, 0xE0, 0xAA, 0xBB};
  // The unknown chunk must not count as a track. The first track has a note after its end-of-track
  // event, and there is one track more than the two the header declares.
  Bytes bytes = Join({header, Chunk("XFIH", {1, 2, 3}, 3),
                      Track(Join({NOTE_ON_50, {0x00, 0xFF, 0x2F, 0x00}, NOTE_ON_50})),
                      Track(NOTE_ON_50), Track(NOTE_ON_50)});
  LogCapture log;
  auto file = MidiFile::Parse(bytes);
  ASSERT_TRUE(file);
  // None of these oddities is damage, so nothing may be logged. That includes the second track,
  // which has no end-of-track event.
  EXPECT_TRUE(log.Entries().empty());
  // Two tracks as declared; the first ends at its end-of-track event.
  ASSERT_EQ(file->Tracks().size(), 2u);
  // The note-on and the end-of-track event itself; the note after it is left out.
  EXPECT_EQ(file->Tracks()[0].events.size(), 2u);
  EXPECT_EQ(file->Tracks()[1].events.size(), 1u);
}

TEST(MidiFile, TempoOfZeroIsIgnored) {
  Bytes bytes = Join({Header(0, 1, 480),
                      Track({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00, 0x83, 0x60, 0x90, 0x32,
                             0x64})});
  LogCapture log;
  auto file = ParseAt48k(bytes);
  ASSERT_TRUE(file);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MIDI tempo of 0, ignored"));
  // The event stays in the list as the first one but does not act as a tempo.
  EXPECT_FALSE(file->Tracks()[0].events[0].IsTempo());
  // The delta 0x83 0x60 is 480 ticks, one quarter note at the default tempo, which shows that the
  // zero changed nothing.
  EXPECT_EQ(file->Tracks()[0].events[1].sample, 24000);
}

TEST(MidiFile, StopsAtTheEventBound) {
  // Four bytes per event under running status: just over the bound.
  const size_t count = MidiFile::MAX_EVENTS + 10;
  Bytes body = {0x00, 0x90, 0x32, 0x64};
  // The first event takes four bytes and each later one three, 3 × count + 1 in all, so the body
  // never has to be reallocated while it grows.
  body.reserve(count * 3 + 8);
  for (size_t i = 1; i < count; ++i) body.insert(body.end(), {0x00, 0x32, 0x64});
  Bytes bytes = Join({Header(1, 2, 480), Track(body), Track(NOTE_ON_50)});
  LogCapture log;
  auto file = MidiFile::Parse(bytes);
  ASSERT_TRUE(file);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MIDI file has too many events, truncated"));
  // The bound covers the whole file: once the first track has used it up, the second is not added,
  // not even as an empty track.
  ASSERT_EQ(file->Tracks().size(), 1u);
  EXPECT_EQ(file->Tracks()[0].events.size(), MidiFile::MAX_EVENTS);
}

TEST(MidiFile, HugeDeltasSaturateInsteadOfOverflowing) {
  // The slowest tempo at one tick per quarter note, with the largest deltas there are.
  Bytes body = {0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF};
  // 0xFF 0xFF 0xFF 0x7F encodes 2^28 - 1 = 268,435,455 ticks, the most that four bytes can hold.
  for (int i = 0; i < 100; ++i) body.insert(body.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x32, 0x64});
  auto file = MidiFile::Parse(Join({Header(0, 1, 1), Track(body)}));
  // At this rate, ticks × microseconds × samples per second comes to about 8.6e20 for a single
  // delta, beyond the 9.2e18 a signed 64-bit integer can hold. Multiplying plainly would overflow
  // before any division.
  ASSERT_TRUE(file && file->ConvertTimes(192000));
  const auto& events = file->Tracks()[0].events;
  // The first note after the tempo event; a product that wrapped round could show up here as a
  // negative position.
  EXPECT_GT(events[1].sample, 0);
  for (size_t i = 1; i < events.size(); ++i) {
    // Positions may repeat once the limit is reached, but they must never go backwards.
    EXPECT_GE(events[i].sample, events[i - 1].sample);
    EXPECT_LE(events[i].sample, MidiFile::MAX_SAMPLE);
  }
  // The hundred deltas together pass the limit, so the last event must sit exactly on it.
  EXPECT_EQ(events.back().sample, MidiFile::MAX_SAMPLE);
}

}  // namespace
