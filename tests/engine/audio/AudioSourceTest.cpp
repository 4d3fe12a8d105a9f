// The audio source component in a headless runtime: authored from a scene file, started on
// enable, stopped on disable, and mixed at each frame's time update.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSettings.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace Engine {
namespace {

// These tests run the component through the engine's own frame loop, with scene loading, enabling
// and time updates, instead of pumping a device by hand. The fixture starts the audio output on a
// null device, adds the Music group and saves a tone as a WAV file. All of this has to happen
// before a scene is loaded, because an authored source looks up its clip and group by name and
// begins to play as soon as it is enabled.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AudioOutput::Of(h.Runtime()).Start(h.Runtime(), std::make_unique<NullAudioDevice>()));
    mixer = &AudioOutput::Of(h.Runtime()).Mixer();
    EXPECT_EQ(&AudioMixer::Current(), mixer);
    mixer->AddGroup("Music");
    std::filesystem::create_directories(h.Assets().Path() / "Audio");
    ASSERT_TRUE(AudioTest::Tone(440, 44100, 2.0)->SaveWav(h.Assets().File("Audio/Song.wav")));
  }
  Support::Harness h;
  AudioMixer* mixer = nullptr;
};

TEST_F(AudioSourceTest, AuthoredSourcePlaysOnEnableAndStopsOnDisable) {
  h.LoadScene(R"(<scene><object name="Player"><component type="AudioSource">
      <clip res="Audio/Song"/><volume>0.5</volume><pitch>0.6</pitch><loop>true</loop>
      <outputAudioMixerGroup>Music</outputAudioMixerGroup></component></object></scene>)");
  AudioSource* source = h.Find("Player")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip(), nullptr);
  EXPECT_EQ(source->Clip()->Frequency(), 44100);
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_TRUE(source->Loop());
  EXPECT_EQ(source->OutputAudioMixerGroup(), mixer->FindGroup("Music"));
  EXPECT_TRUE(source->IsPlaying());

  const double dsp = AudioSettings::DspTime();
  h.Step(60);  // one simulated second, mixed frame by frame at the time update
  EXPECT_NEAR(AudioSettings::DspTime() - dsp, 1.0, 1e-9);
  // One second at pitch 0.6 moves the clip by 0.6 s; the tolerance allows for mixing in blocks.
  EXPECT_NEAR(source->Time(), 0.6, 0.02);

  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSourceTest, SourceAddedAtRunTimeWaitsForItsClip) {
  GameObject* object = GameObject::Create("Manager");
  auto* source = object->AddComponent<AudioSource>();
  source->SetPlayOnEnable(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(AudioTest::Tone(440, 48000, 1.0));
  source->PlayScheduled(AudioSettings::DspTime() + 0.5);
  h.Step(15);
  EXPECT_EQ(source->TimeSamples(), 0);
  // Altogether 45 steps of 1/60 s make 0.75 s, so a start scheduled at 0.5 s has played for 0.25
  // s.
  h.Step(30);
  EXPECT_NEAR(source->Time(), 0.25, 0.02);
}

}  // namespace
}  // namespace Engine
