// The packaged content: the MIDI player's own start file is one of our songs' charts, and it
// plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/MidiPlayer.h"
#include "engine/AudioOutput.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace Zorvan::Audio {
namespace {

TEST(Assets, MidiPlayerStartFileIsAPackagedSongAndPlays) {
  Support::Harness h;
  Engine::Resources::SetRoot(GG_BUILD_ASSETS_DIR);
  auto* device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
  ASSERT_NE(device, nullptr);
  Engine::LogCapture log;
  Engine::GameObject* object = Engine::GameObject::Create("Midi");
  auto* player = object->AddComponent<MidiPlayer>();
  device->CaptureSource(*player->Source());
  h.Step(600);  // ten seconds: the lead comes in after the intro

  for (const Engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, Engine::LogLevel::Error) << e.text;
  EXPECT_TRUE(player->IsPlaying());
  float peak = 0;
  for (float v : device->Source(*player->Source())) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.01f);
}

}  // namespace
}  // namespace Zorvan::Audio
