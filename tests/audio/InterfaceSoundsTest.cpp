// The interface sounds through the real mixer: heard while the game and its audio are paused, a
// click cutting the sound before it, one-shots layered over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/AudioManagerFixture.h"
#include "audio/AudioUtils.h"
#include "engine/AudioListener.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace {

using Zorvan::Audio::AudioUtils;

// Steady clips, so that the output's level tells which sounds are playing: the game's music
// 0.1, the click 0.4, the inactive click 0.2, the lightning 0.3.
class InterfaceSoundsTest : public testing::Test {
 protected:
  InterfaceSoundsTest() {
    Engine::Log::SetEcho(false);
    device = static_cast<Engine::NullAudioDevice*>(Engine::AudioOutput::Of(h.Runtime()).Device());
    for (auto [name, value, seconds] : {std::tuple{"Music", 0.1f, 10},
                                        {"Click", 0.4f, 1},
                                        {"Inactive", 0.2f, 1},
                                        {"Lightning", 0.3f, 3}}) {
      const std::string file = std::string("Audio/Test/") + name + ".wav";
      h.Assets().Write(file, "");
      Zorvan::Audio::Testing::Constant(name, value, 48000 * seconds)
          ->SaveWav(h.Assets().File(file));
    }
    h.Assets().Write("Prefabs/AudioUtils.template.xml", R"(<template><object name="Utils">
      <component type="AudioSource"><playOnEnable>false</playOnEnable></component>
      <component type="AudioUtils"><btnClick res="Audio/Test/Click"/><btnInactiveClick res="Audio/Test/Inactive"/>
        <lightningSound res="Audio/Test/Lightning"/><audioSourceFx ref="."/></component></object></template>)");
    Engine::UnloadTemplates();
    h.LoadScene(
        R"(<scene><object name="Song"><component type="AudioSource"><clip res="Audio/Test/Music"/>
      <loop>true</loop></component></object></scene>)");
    device->CaptureOutput(true);
  }
  ~InterfaceSoundsTest() override {
    Engine::AudioListener::SetPause(false);
    Engine::Time::SetTimeScale(1);
    Engine::Log::SetEcho(true);
  }
  float PeakOver(int frames) {
    const std::size_t from = device->Output().size();
    h.Step(frames);
    float peak = 0;
    for (std::size_t i = from; i < device->Output().size(); ++i)
      peak = std::max(peak, std::fabs(device->Output()[i]));
    return peak;
  }

  Support::Harness h;
  Engine::NullAudioDevice* device = nullptr;
};

TEST_F(InterfaceSoundsTest, AClickIsHeardWhileTheGameIsPaused) {
  EXPECT_NEAR(PeakOver(6), 0.1f, 1e-4);  // the song plays
  // What the pause button does: the game halts and all of its audio pauses.
  Engine::Time::SetTimeScale(0);
  Engine::AudioListener::SetPause(true);
  const float paused = PeakOver(6);
  AudioUtils* utils = AudioUtils::Instance();
  ASSERT_NE(utils, nullptr);
  EXPECT_EQ(utils->gameObject()->name(), "AudioUtils");
  utils->PlayBtnClickSound();
  const float click = PeakOver(6);
  std::printf("while paused: song %.3f, with a button click %.3f\n", paused, click);
  EXPECT_EQ(paused, 0);
  EXPECT_NEAR(click, 0.4f, 1e-4);  // the click alone: the song stays paused under it
}

TEST_F(InterfaceSoundsTest, AClickCutsTheSoundBeforeItWhileOneShotsLayer) {
  Engine::AudioListener::SetPause(true);
  AudioUtils* utils = AudioUtils::Instance();
  utils->PlayLightningSound();
  EXPECT_NEAR(PeakOver(6), 0.3f, 1e-4);
  utils->PlayInactiveBtnClickSound();
  EXPECT_NEAR(PeakOver(6), 0.2f, 1e-4);
  utils->PlayOneShotLightningSound();
  EXPECT_NEAR(PeakOver(6), 0.5f, 1e-4);
  utils->PlayOneShotFxSound(utils->btnClick);
  EXPECT_NEAR(PeakOver(6), 0.9f, 1e-4);
}

}  // namespace
