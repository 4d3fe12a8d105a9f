// The packaged songs as a player meets them: every chart note lands on a note of the guitar
// track (heard, not read from the MIDI), and the lead's strong beats sound the harmony.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/Onsets.h"
#include "engine/AudioClip.h"
#include "engine/MidiFile.h"
#include "engine/Resources.h"
#include "game/GameModel.h"
#include "game/MidiController.h"
#include "savedata/SongsDataContainer.h"
#include "support/Harness.h"

namespace {

using Zorvan::GuitarGame::Game::MidiController;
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

std::vector<double> ChartTimes(const Song& song, const char* difficulty, double shift) {
  MidiController controller;
  Zorvan::GuitarGame::Game::GameModel::NOTES_SWIFT = 0;
  auto chart = controller.GetMidiData("Audio/" + *song.MidiFileName + " " + difficulty, song.NoteLongThreshold);
  std::vector<double> times;
  for (const auto& entry : chart) times.push_back(entry->EndTime() + shift);
  return times;
}

TEST_F(PackagedSongs, EveryChartNoteLandsWithinTenMillisecondsOfAGuitarOnset) {
  for (const Song& song : songs) {
    std::string file = Engine::Resources::FindFile("Audio/Music/" + *song.GuitarAudioFileName,
                                                   Engine::ResourceKind::AudioClip);
    ASSERT_FALSE(file.empty()) << *song.Title;
    auto clip = Engine::AudioClip::LoadFile(file);
    ASSERT_TRUE(clip) << file;
    std::vector<double> onsets =
        ContentTest::DetectOnsets(clip->Data(), clip->Samples(), clip->Channels(), clip->Frequency());
    for (const char* difficulty : {"easy", "normal", "hard"}) {
      std::vector<double> times = ChartTimes(song, difficulty, 0.0);
      ASSERT_GT(times.size(), 40u) << *song.Title << " " << difficulty;
      auto distances = ContentTest::DistancesToOnsets(times, onsets);
      for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_LE(distances[i], 0.010) << *song.Title << " " << difficulty << " note at " << times[i];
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
    auto backing = Engine::AudioClip::LoadFile(
        Engine::Resources::FindFile("Audio/Music/" + *song.AudioFileName, Engine::ResourceKind::AudioClip));
    auto guitar = Engine::AudioClip::LoadFile(
        Engine::Resources::FindFile("Audio/Music/" + *song.GuitarAudioFileName, Engine::ResourceKind::AudioClip));
    ASSERT_TRUE(backing && guitar) << *song.Title;
    EXPECT_EQ(backing->Samples(), guitar->Samples()) << *song.Title;
    EXPECT_EQ(backing->Frequency(), 48000);
    double seconds = static_cast<double>(backing->Samples()) / backing->Frequency();
    EXPECT_GE(seconds, 90.0) << *song.Title;
    EXPECT_LE(seconds, 180.0) << *song.Title;
    EXPECT_FALSE(Engine::Resources::FindFile("Audio/Sample/" + *song.AudioFileName,
                                             Engine::ResourceKind::AudioClip).empty());
  }
}

// The arrangement files carry a marker per bar naming its chord ("chord 4 7 11").
TEST_F(PackagedSongs, MostStrongBeatLeadNotesAreChordTones) {
  for (const Song& song : songs) {
    std::ifstream in(std::string(GG_BUILD_SONGS_DIR) + "/" + *song.MidiFileName + ".mid", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto midi = Engine::MidiFile::Parse(bytes);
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
      } else if (e.type == Engine::MidiEvent::Type::NoteOn && tick % (2 * ppq) == 0 && !chords.empty()) {
        ++strong;
        inChord += chords.back().second.count(e.data1 % 12) > 0;
      }
    }
    ASSERT_GT(strong, 20) << *song.Title;
    EXPECT_GE(static_cast<double>(inChord) / strong, 0.8) << *song.Title;
  }
}

}  // namespace
