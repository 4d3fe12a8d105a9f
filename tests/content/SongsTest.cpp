// The packaged songs as a player meets them: every chart note lands on a note of the guitar
// track (heard, not read from the MIDI), the lead's strong beats sound the harmony, and each
// song's difficulties climb in real steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Onsets.h"
#include "engine/AudioClip.h"
#include "engine/MidiFile.h"
#include "engine/Resources.h"
#include "game/Chord.h"
#include "game/GameModel.h"
#include "game/MidiController.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"

namespace {

using Zorvan::GuitarGame::Game::Chord;
using Zorvan::GuitarGame::Game::MidiController;
using Zorvan::GuitarGame::Game::Note;
using Zorvan::GuitarGame::Game::NoteType;
using Zorvan::GuitarGame::SaveData::Song;
using Zorvan::GuitarGame::SaveData::SongsDataContainer;

class PackagedSongs : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Resources::SetRoot(GG_BUILD_ASSETS_DIR);
    auto catalogue = SongsDataContainer::LoadSongsFromXml();
    ASSERT_TRUE(catalogue.has_value());
    songs = catalogue->Songs;
    ASSERT_EQ(songs.size(), 18u);
  }
  Support::Harness h;  // a runtime at the output rate of 48 000 Hz
  std::vector<Song> songs;
};

// One difficulty's chart as the game builds it, its times those of the music.
std::vector<std::unique_ptr<Note>> Chart(const Song& song, const char* difficulty) {
  MidiController controller;
  Zorvan::GuitarGame::Game::GameModel::NOTES_SWIFT = 0;
  return controller.GetMidiData("Audio/" + *song.MidiFileName + " " + difficulty,
                                song.NoteLongThreshold);
}

std::vector<double> ChartTimes(const Song& song, const char* difficulty, double shift) {
  std::vector<double> times;
  for (const auto& entry : Chart(song, difficulty)) times.push_back(entry->EndTime() + shift);
  return times;
}

// The song's whole arrangement; its first track is the lead the charts are drawn from.
std::optional<Engine::MidiFile> Arrangement(const Song& song) {
  std::ifstream in(std::string(GG_BUILD_SONGS_DIR) + "/" + *song.MidiFileName + ".mid",
                   std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return Engine::MidiFile::Parse(bytes);
}

// Seconds of every lead note held at least the song's long-note threshold. Worked out from the
// ticks at the song's one tempo: the file's own sample times drift by a sample an event.
std::vector<double> LeadHoldTimes(const Engine::MidiFile& midi, float threshold) {
  const auto& lead = midi.Tracks().front().events;
  double secondsPerTick = 0.5 / midi.TicksPerQuarterNote();
  long long tick = 0;
  std::map<int, std::vector<long long>> sounding;  // key -> note-on ticks, oldest first
  std::vector<double> holds;
  for (const Engine::MidiEvent& e : lead) {
    tick += e.delta;
    if (e.IsTempo()) secondsPerTick = e.tempo / 1e6 / midi.TicksPerQuarterNote();
    if (e.type == Engine::MidiEvent::Type::NoteOn) {
      sounding[e.data1].push_back(tick);
    } else if (e.type == Engine::MidiEvent::Type::NoteOff && !sounding[e.data1].empty()) {
      long long on = sounding[e.data1].front();
      sounding[e.data1].erase(sounding[e.data1].begin());
      if ((tick - on) * secondsPerTick >= threshold) holds.push_back(on * secondsPerTick);
    }
  }
  std::sort(holds.begin(), holds.end());
  return holds;
}

// Seconds of every long note of a chart, a chord's long parts included.
std::vector<double> ChartHoldTimes(const std::vector<std::unique_ptr<Note>>& chart) {
  std::vector<double> holds;
  for (const auto& entry : chart) {
    if (entry->type == NoteType::LongNote) holds.push_back(entry->EndTime());
    if (entry->type != NoteType::ChordNote) continue;
    for (const auto& part : static_cast<const Chord&>(*entry).notesList)
      if (part->type == NoteType::LongNote) holds.push_back(part->EndTime());
  }
  std::sort(holds.begin(), holds.end());
  return holds;
}

// The times of `times` with no time of the sorted `others` within 5 ms, as text ("" for none).
std::string Unmatched(const std::vector<double>& times, const std::vector<double>& others) {
  std::vector<double> distances = ContentTest::DistancesToOnsets(times, others);
  std::ostringstream text;
  text << std::fixed << std::setprecision(3);
  for (size_t i = 0; i < times.size(); ++i)
    if (distances[i] > 0.005) text << " " << times[i];
  return text.str();
}

TEST_F(PackagedSongs, EveryChartNoteLandsWithinTenMillisecondsOfAGuitarOnset) {
  for (const Song& song : songs) {
    std::string file = Engine::Resources::FindFile("Audio/Music/" + *song.GuitarAudioFileName,
                                                   Engine::ResourceKind::AudioClip);
    ASSERT_FALSE(file.empty()) << *song.Title;
    auto clip = Engine::AudioClip::LoadFile(file);
    ASSERT_TRUE(clip) << file;
    std::vector<double> onsets = ContentTest::DetectOnsets(clip->Data(), clip->Samples(),
                                                           clip->Channels(), clip->Frequency());
    for (const char* difficulty : {"easy", "normal", "hard"}) {
      std::vector<double> times = ChartTimes(song, difficulty, 0.0);
      ASSERT_GT(times.size(), 40u) << *song.Title << " " << difficulty;
      auto distances = ContentTest::DistancesToOnsets(times, onsets);
      for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_LE(distances[i], 0.010)
            << *song.Title << " " << difficulty << " note at " << times[i];
      }
      // The same check on a chart 30 ms late must fail: the detector is not lenient.
      auto shifted = ContentTest::DistancesToOnsets(ChartTimes(song, difficulty, 0.030), onsets);
      long late = std::count_if(shifted.begin(), shifted.end(), [](double d) { return d > 0.010; });
      EXPECT_GT(late, static_cast<long>(shifted.size() / 4)) << *song.Title << " " << difficulty;
    }
  }
}

TEST_F(PackagedSongs, BackingAndGuitarTracksAreOfOneLength) {
  for (const Song& song : songs) {
    auto backing = Engine::AudioClip::LoadFile(Engine::Resources::FindFile(
        "Audio/Music/" + *song.AudioFileName, Engine::ResourceKind::AudioClip));
    auto guitar = Engine::AudioClip::LoadFile(Engine::Resources::FindFile(
        "Audio/Music/" + *song.GuitarAudioFileName, Engine::ResourceKind::AudioClip));
    ASSERT_TRUE(backing && guitar) << *song.Title;
    EXPECT_EQ(backing->Samples(), guitar->Samples()) << *song.Title;
    EXPECT_EQ(backing->Frequency(), 48000);
    double seconds = static_cast<double>(backing->Samples()) / backing->Frequency();
    EXPECT_GE(seconds, 90.0) << *song.Title;
    EXPECT_LE(seconds, 180.0) << *song.Title;
    EXPECT_FALSE(Engine::Resources::FindFile("Audio/Sample/" + *song.AudioFileName,
                                             Engine::ResourceKind::AudioClip)
                     .empty());
  }
}

// The arrangement files carry a marker per bar naming its chord ("chord 4 7 11").
TEST_F(PackagedSongs, MostStrongBeatLeadNotesAreChordTones) {
  for (const Song& song : songs) {
    auto midi = Arrangement(song);
    ASSERT_TRUE(midi) << *song.Title;
    const int ppq = midi->TicksPerQuarterNote();
    const auto& lead = midi->Tracks().front().events;
    std::vector<std::pair<long long, std::set<int>>> chords;
    long long tick = 0;
    int strong = 0, inChord = 0;
    for (const Engine::MidiEvent& e : lead) {
      tick += e.delta;
      if (e.type == Engine::MidiEvent::Type::Meta && e.data1 == 0x06) {
        auto payload = midi->Payload(e);
        std::istringstream text(std::string(payload.begin(), payload.end()));
        std::string word;
        text >> word;
        std::set<int> tones;
        for (int pc; text >> pc;) tones.insert(pc);
        chords.emplace_back(tick, tones);
      } else if (e.type == Engine::MidiEvent::Type::NoteOn && tick % (2 * ppq) == 0 &&
                 !chords.empty()) {
        ++strong;
        inChord += chords.back().second.count(e.data1 % 12) > 0;
      }
    }
    ASSERT_GT(strong, 20) << *song.Title;
    EXPECT_GE(static_cast<double>(inChord) / strong, 0.8) << *song.Title;
  }
}

// A player who drops a difficulty finds real relief, and one who climbs meets no wall: each
// chart has at least a quarter more entries than the one below it and at most two and a half
// times as many. Entries, not notes: a chord is one press of the hand.
TEST_F(PackagedSongs, EachDifficultyIsARealStepAboveTheOneBelow) {
  constexpr double MIN_STEP = 1.25, MAX_STEP = 2.5;
  for (const Song& song : songs) {
    const auto easy = Chart(song, "easy");
    const auto normal = Chart(song, "normal");
    const auto hard = Chart(song, "hard");
    ASSERT_FALSE(easy.empty()) << *song.Title;
    struct Step {
      const char* name;
      size_t lower, upper;
    };
    for (const Step& step : {Step{"normal / easy", easy.size(), normal.size()},
                             Step{"hard / normal", normal.size(), hard.size()}}) {
      const double ratio = static_cast<double>(step.upper) / static_cast<double>(step.lower);
      EXPECT_TRUE(ratio >= MIN_STEP && ratio <= MAX_STEP)
          << *song.Title << ": " << step.name << " = " << step.upper << " / " << step.lower
          << " entries = " << ratio << ", outside " << MIN_STEP << " to " << MAX_STEP;
    }
    const long easyChords = std::count_if(
        easy.begin(), easy.end(), [](const auto& e) { return e->type == NoteType::ChordNote; });
    EXPECT_EQ(easyChords, 0) << *song.Title << ": chords on easy";
  }
}

// Wherever the lead holds a note, every difficulty holds it too, and no chart asks for a hold
// where the guitar does not sustain one.
TEST_F(PackagedSongs, EveryDifficultyHoldsWhereTheLeadHolds) {
  for (const Song& song : songs) {
    auto midi = Arrangement(song);
    ASSERT_TRUE(midi) << *song.Title;
    const std::vector<double> lead = LeadHoldTimes(*midi, song.NoteLongThreshold);
    ASSERT_GT(lead.size(), 4u) << *song.Title;
    for (const char* difficulty : {"easy", "normal", "hard"}) {
      const std::vector<double> chart = ChartHoldTimes(Chart(song, difficulty));
      EXPECT_EQ(Unmatched(lead, chart), "")
          << *song.Title << " " << difficulty << ": lead holds not held";
      EXPECT_EQ(Unmatched(chart, lead), "")
          << *song.Title << " " << difficulty << ": holds the lead does not hold";
    }
  }
}

}  // namespace
