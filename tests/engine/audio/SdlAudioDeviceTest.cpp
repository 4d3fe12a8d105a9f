// The real SDL output on its dummy driver: its callback thread plays a clip to the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestClips.h"
#include "engine/AudioSettings.h"
#include "engine/AudioVoice.h"
#include "sdl2/SdlAudioDevice.h"

namespace Engine {
namespace {

TEST(SdlAudioDevice, PlaysAClipToItsEndOnTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open(mixer, {48000, 512}));
  EXPECT_EQ(&AudioMixer::Current(), &mixer);
  EXPECT_GT(device.SampleRate(), 0);
  EXPECT_EQ(AudioSettings::OutputSampleRate(), device.SampleRate());
  {
    AudioVoice voice;
    voice.SetClip(AudioTest::Tone(440, 44100, 0.3));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    const auto start = std::chrono::steady_clock::now();
    double last = 0;
    bool monotonic = true;
    // The time limit ends the loop if the callback thread stalls, and the IsPlaying check below
    // then fails instead of the test hanging.
    while (voice.IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      const double t = voice.Time();
      monotonic = monotonic && t >= last;
      last = t;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(monotonic);
    EXPECT_GT(last, 0.2);
    // Reaching the end puts the position back to 0, which is why the furthest time was kept in
    // last.
    EXPECT_EQ(voice.TimeSamples(), 0);
    EXPECT_GE(AudioSettings::DspTime(), 0.3);
  }
  device.Close();
  EXPECT_NE(&AudioMixer::Current(), &mixer);
}

}  // namespace
}  // namespace Engine
