// The low-latency sound pool: a free voice for each play while there is one, then the oldest
// sound cut short; unloading stops a sound wherever it plays.
#include <gtest/gtest.h>

#include <filesystem>

#include "AudioTestClips.h"
#include "engine/AudioOutput.h"
#include "engine/Log.h"
#include "engine/SoundPool.h"
#include "null/NullAudioDevice.h"
#include "support/Harness.h"

namespace Engine {
namespace {

TEST(SoundPool, PlaysOnFreeVoicesThenCutsTheOldestAndUnloadStopsIt) {
  Support::Harness h;
  auto* device = static_cast<NullAudioDevice*>(AudioOutput::Of(h.Runtime()).Device());
  ASSERT_NE(device, nullptr);
  device->CaptureOutput(true);
  std::filesystem::create_directories(h.Assets().Path() / "Audio");
  ASSERT_TRUE(AudioTest::Constant(0.1f, 48000, 48000)->SaveWav(h.Assets().File("Audio/Low.wav")));
  ASSERT_TRUE(AudioTest::Constant(0.05f, 48000, 48000)->SaveWav(h.Assets().File("Audio/Lower.wav")));
  auto heard = [&] {
    const auto& out = device->Output();
    return out.empty() ? 0.0f : out[out.size() - 2];
  };

  SoundPool& pool = SoundPool::Current();
  const int low = pool.Load("Audio/Low");
  const int lower = pool.Load("Audio/Lower");
  EXPECT_NE(low, SoundPool::NO_SOUND);
  EXPECT_NE(lower, low);
  for (int i = 0; i < SoundPool::VOICES; ++i) {
    EXPECT_TRUE(pool.Play(low, 1.0f));
    h.Step();
  }
  EXPECT_NEAR(heard(), 0.1f * SoundPool::VOICES, 1e-5f);

  // All voices busy: each new sound takes the voice whose sound began longest ago.
  EXPECT_TRUE(pool.Play(lower, 1.0f));
  EXPECT_TRUE(pool.Play(lower, 0.5f));
  h.Step();
  EXPECT_FLOAT_EQ(pool.Voice(0).Clip()->Sample(0, 0), 0.05f);
  EXPECT_FLOAT_EQ(pool.Voice(1).Clip()->Sample(0, 0), 0.05f);
  EXPECT_NEAR(heard(), 0.1f * (SoundPool::VOICES - 2) + 0.05f * 1.5f, 1e-5f);

  EXPECT_TRUE(pool.Unload(low));
  h.Step();
  EXPECT_NEAR(heard(), 0.05f * 1.5f, 1e-5f);
  EXPECT_FALSE(pool.IsLoaded(low));
  EXPECT_FALSE(pool.Play(low, 1.0f));
  EXPECT_FALSE(pool.Unload(low));

  LogCapture log;
  EXPECT_EQ(pool.Load("Audio/Missing"), SoundPool::NO_SOUND);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot load sound: Audio/Missing"));
}

}  // namespace
}  // namespace Engine
