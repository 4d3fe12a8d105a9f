// The mixer with a real rendering thread: commands and reads from the main thread while the
// other thread mixes, and positions that never step back while a voice plays on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AudioTestClips.h"
#include "engine/AudioMixer.h"
#include "engine/AudioVoice.h"

namespace Engine {
namespace {

TEST(AudioThreading, MainThreadDrivesWhileTheDeviceThreadMixes) {
  AudioMixer mixer(48000);
  std::atomic<bool> running{true};
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    auto next = std::chrono::steady_clock::now();
    while (running.load()) {
      mixer.Render(out.data(), 256, AudioMixer::SteadyNow());
      next += std::chrono::microseconds(5333);
      std::this_thread::sleep_until(next);
    }
  });

  auto song = AudioTest::Tone(220, 44100, 5.0);
  AudioVoice music(&mixer), effects(&mixer);
  music.SetClip(song);
  music.Play();
  effects.SetClip(AudioTest::Tone(880, 48000, 0.05));
  int backwards = 0;
  double last = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
    const double t = music.Time();
    if (t < last) ++backwards;
    last = t;
    effects.SetVolume(float(i % 10) / 10.0f);
    if (i % 7 == 0) effects.PlayOneShot(AudioTest::Tone(660, 22050, 0.02));
    if (i % 13 == 0) effects.Play();
    if (i % 17 == 0) effects.Stop();
    if (i % 50 == 0) {
      AudioVoice temporary(&mixer);  // slots are taken and given back while the thread mixes
      temporary.SetClip(song);
      temporary.Play();
    }
    mixer.CollectClips();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  running.store(false);
  device.join();
  EXPECT_EQ(backwards, 0);
  EXPECT_GT(last, 0.2);
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace Engine
