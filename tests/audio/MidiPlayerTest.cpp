// The MIDI player headless: a file with one note at 0.5 s heard on time through the source,
// its group's volume and the game's pause, and files that cannot be played leaving it idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/MidiPlayer.h"
#include "engine/AudioListener.h"
#include "engine/AudioOutput.h"
#include "engine/Log.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"
#include "support/MidiWriter.h"

namespace Zorvan::Audio {
namespace {

constexpr int RATE = 48000;
constexpr int HALF_A_SECOND = RATE / 2;

// 120 beats a minute at 480 ticks a beat: one guitar note from 0.5 s to 1 s.
std::string NoteAtHalfASecond() {
  TestSupport::MidiWriter writer;
  writer.AddTrack().Tempo(0, 500000).Raw(0, {0xC0, 25}).Note(480, 480, 64);
  const std::vector<std::uint8_t> bytes = writer.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

float Peak(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  float peak = 0;
  for (std::size_t f = from; f < to && 2 * f + 1 < stereo.size(); ++f) {
    peak = std::max({peak, std::abs(stereo[2 * f]), std::abs(stereo[2 * f + 1])});
  }
  return peak;
}

std::string Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", double(value));
  return text;
}

// A runtime with the fixture file and a player on an object whose source plays into the group
// "Music", with its file authored.
struct Rig {
  Rig() {
    device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
    mixer = &Engine::AudioOutput::Of(h.Runtime()).Mixer();
    music = mixer->AddGroup("Music");
    mixer->ExposeParameter("MusicVolume", music);
    h.Assets().Write("Audio/OneNote.mid", NoteAtHalfASecond());
  }
  ~Rig() { Engine::AudioListener::SetPause(false); }

  // Builds the player, which starts its file in the next frame. Captures begin here.
  MidiPlayer* Load(const std::string& midiFilePath) {
    h.LoadScene(R"(<scene><object name="Midi">
        <component type="AudioSource"><outputAudioMixerGroup>Music</outputAudioMixerGroup></component>
        <component type="MidiPlayer"><midiFilePath>)" + midiFilePath + R"(</midiFilePath></component>
      </object></scene>)");
    auto* player = h.Find("Midi")->GetComponent<MidiPlayer>();
    device->CaptureSource(*player->Source());
    device->CaptureGroup(music);
    captureStart = mixer->FramesMixed();
    return player;
  }
  // Steps the frame in which the player starts: its stream is mixed from the frames mixed by
  // then on, and Heard() gives a capture from that point.
  void StartFrame() {
    h.Step();
    streamStart = std::size_t(mixer->FramesMixed() - captureStart);
  }
  std::vector<float> Heard(const std::vector<float>& capture) const {
    return std::vector<float>(capture.begin() + std::ptrdiff_t(2 * streamStart), capture.end());
  }

  Support::Harness h;
  Engine::NullAudioDevice* device = nullptr;
  Engine::AudioMixer* mixer = nullptr;
  Engine::AudioMixerGroup* music = nullptr;
  std::int64_t captureStart = 0;
  std::size_t streamStart = 0;
};

class MidiPlayerTest : public ::testing::Test, protected Rig {
 protected:
  void SetUp() override { Engine::Log::SetEcho(false); }
  void TearDown() override { Engine::Log::SetEcho(true); }
  Engine::LogCapture log;
};

TEST_F(MidiPlayerTest, NoteAtHalfASecondIsSilentBeforeAndSoundsAfter) {
  MidiPlayer* player = Load("Audio/OneNote");
  StartFrame();
  EXPECT_TRUE(player->IsPlaying());
  h.Step(60);
  const std::vector<float> heard = Heard(device->Source(*player->Source()));
  ASSERT_GE(heard.size(), std::size_t(2 * RATE * 3 / 4));
  const float before = Peak(heard, 0, HALF_A_SECOND - RATE / 100);
  const float after = Peak(heard, HALF_A_SECOND, HALF_A_SECOND + RATE / 10);
  RecordProperty("peakBefore", Text(before));
  RecordProperty("peakAfter", Text(after));
  EXPECT_LT(before, 1e-5f);
  EXPECT_GT(after, 0.01f);
  std::size_t onset = 0;
  while (2 * onset < heard.size() && std::abs(heard[2 * onset]) < 1e-3f) ++onset;
  RecordProperty("onsetFrame", std::to_string(onset));
  EXPECT_GE(onset, std::size_t(HALF_A_SECOND));
  EXPECT_LT(onset, std::size_t(HALF_A_SECOND + RATE / 100));

  // The file's last event is at 1 s; with its notes rung out and played, the player is idle.
  h.Step(180);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->Source()->IsPlaying());
  const std::vector<float>& end = device->Source(*player->Source());
  EXPECT_EQ(Peak(end, end.size() / 2 - RATE / 10, end.size() / 2), 0.0f);

  // Loaded again: the first track's events at the synthesizer's rate, and the note anew.
  const std::vector<Engine::MidiEvent> events = player->LoadMidi("Audio/OneNote", "unused");
  EXPECT_TRUE(player->IsPlaying());
  auto on = std::find_if(events.begin(), events.end(),
                         [](const Engine::MidiEvent& e) { return e.type == Engine::MidiEvent::Type::NoteOn; });
  auto off = std::find_if(events.begin(), events.end(),
                          [](const Engine::MidiEvent& e) { return e.type == Engine::MidiEvent::Type::NoteOff; });
  ASSERT_NE(on, events.end());
  ASSERT_NE(off, events.end());
  EXPECT_EQ(on->data1, 64);
  EXPECT_EQ(on->sample, HALF_A_SECOND);
  EXPECT_EQ(off->sample, RATE);
  EXPECT_FLOAT_EQ(player->GetTimeFromDeltaTime(int(on->sample)), 0.5f);
  h.Step(45);
  const std::vector<float>& again = device->Source(*player->Source());
  EXPECT_GT(Peak(again, again.size() / 2 - RATE / 10, again.size() / 2), 0.005f);
}

TEST_F(MidiPlayerTest, DeactivatedItFallsSilentAndReactivatedGoesOnWhereItStopped) {
  MidiPlayer* player = Load("Audio/OneNote");
  StartFrame();
  h.Step(10);
  h.Find("Midi")->SetActive(false);
  const std::int64_t from = mixer->FramesMixed();
  h.Step(60);
  EXPECT_TRUE(player->IsPlaying());
  h.Find("Midi")->SetActive(true);
  const auto off = std::size_t(mixer->FramesMixed() - from);
  h.Step(60);
  const std::vector<float> heard = Heard(device->Source(*player->Source()));
  std::size_t onset = 0;
  while (2 * onset < heard.size() && std::abs(heard[2 * onset]) < 1e-3f) ++onset;
  EXPECT_GE(onset, std::size_t(HALF_A_SECOND) + off);
  EXPECT_LT(onset, std::size_t(HALF_A_SECOND + RATE / 100) + off);
}

// What the group put out in one run from the player's start: `decibels` on the group, and the
// game paused for a second from a quarter second in when asked (`pausedFrames`: how many
// frames the pause held).
std::vector<float> GroupOutput(float decibels, bool pause, std::int64_t& pausedFrames) {
  Rig rig;
  rig.mixer->SetFloat("MusicVolume", decibels);
  rig.Load("Audio/OneNote");
  rig.StartFrame();
  pausedFrames = 0;
  if (pause) {
    rig.h.Step(15);
    Engine::AudioListener::SetPause(true);
    const std::int64_t from = rig.mixer->FramesMixed();
    rig.h.Step(60);
    Engine::AudioListener::SetPause(false);
    pausedFrames = rig.mixer->FramesMixed() - from;
  }
  rig.h.Step(90);
  return rig.Heard(rig.device->Group(rig.music));
}

TEST(MidiPlayerGroupAndPause, FollowsItsGroupVolumeAndTheGamePauseOnTheSameSamples) {
  std::int64_t none = 0, paused = 0;
  const std::vector<float> loud = GroupOutput(0.0f, false, none);
  const std::vector<float> again = GroupOutput(0.0f, false, none);
  const std::vector<float> quiet = GroupOutput(-6.0206f, true, paused);
  EXPECT_EQ(loud, again);  // headless runs are repeatable to the sample
  EXPECT_EQ(paused, RATE);

  // Paused at a quarter second, before the note: it is heard a second late, at half the level,
  // and otherwise sample for sample the same.
  ASSERT_GE(loud.size(), std::size_t(2 * RATE * 3 / 2));
  const std::size_t shift = std::size_t(2 * paused);
  ASSERT_GT(quiet.size(), shift + std::size_t(2 * RATE * 3 / 2));
  EXPECT_LT(Peak(quiet, 0, std::size_t(paused) + HALF_A_SECOND - RATE / 100), 1e-5f);
  int differing = 0;
  for (std::size_t i = 0; i < std::size_t(2 * RATE * 3 / 2); ++i) {
    if (std::abs(quiet[shift + i] - 0.5f * loud[i]) > 1e-6f + 1e-5f * std::abs(loud[i])) ++differing;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(Peak(quiet, std::size_t(paused) + HALF_A_SECOND, std::size_t(paused) + RATE), 0.005f);
}

TEST_F(MidiPlayerTest, MissingOrUnreadableFileLogsAnErrorAndLeavesThePlayerIdle) {
  h.Assets().Write("Audio/Garbage.mid", "these are not the bytes of a MIDI file");
  h.Assets().Write("Audio/Empty.mid", "");
  for (const std::string path : {"Audio/Missing", "Audio/Garbage", "Audio/Empty"}) {
    SCOPED_TRACE(path);
    log.Clear();
    MidiPlayer* player = Load(path);
    StartFrame();
    h.Step(60);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "MIDI file could not be loaded, the player stays idle: " + path), 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Peak(device->Source(*player->Source()), 0, std::size_t(RATE)), 0.0f);
    EXPECT_TRUE(player->LoadMidi(path, "").empty());

    // A good file after a bad one plays; a bad one after a good one stops it.
    player->LoadMidi("Audio/OneNote", "");
    EXPECT_TRUE(player->IsPlaying());
    player->LoadMidi(path, "");
    EXPECT_FALSE(player->IsPlaying());
    device->ClearCaptures();
    h.Step(45);
    EXPECT_EQ(Peak(device->Source(*player->Source()), 0, std::size_t(RATE)), 0.0f);
  }
}

}  // namespace
}  // namespace Zorvan::Audio
